// Moves a scroll view's vertical position continuously while it is called, once per frame that an
// up or down button is held: _stepSize units of content per second. Scene component, main thread
// only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace corvalin {

class VerticalContentShifter2 : public engine::Component {
public:
    enum class ShiftDirection { Up = 0, Down = 1 };

    VerticalContentShifter2() = default;
    explicit VerticalContentShifter2(engine::ui::ScrollRect* scrollRect, float stepSize = 2)
        : _stepSize(stepSize), _scrollRect(scrollRect) {}
    VerticalContentShifter2(const VerticalContentShifter2& other) = default;

    void ShiftUp() { Shift(ShiftDirection::Up); }
    void ShiftDown() { Shift(ShiftDirection::Down); }
    // Down raises the normalised position (towards 1, the top), Up lowers it; clamped to 0..1. A
    // content without height does not move.
    void Shift(ShiftDirection direction);

    // Takes the scroll view (its own when unset), its viewport and content.
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_scrollRect); }

private:
    float _stepSize = 2;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _contentRectTransform;
};

}  // namespace corvalin
