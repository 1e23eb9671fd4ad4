// A horizontal bar the user sets by pointing at it (seek and volume bars, settings sliders). The
// value follows the world x of the pointed position between the bar's left and right edges; the
// filled part (the handle) grows from the left edge. Listeners of OnScrollEvent hear only the
// release of a click; the handle follows the pointer at press and at release. The bar needs a
// maximum different from its minimum and a non-zero width. Scene component, main thread only.
#pragma once

#include <array>

#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PersistentEvent.h"
#include "engine/ui/RectTransform.h"
#include "ui/input/InputTargets.h"

namespace corvalin {

class VRProgressBar : public InjectedBehaviour, public IPointClickTarget, public IFocusPointTarget {
public:
    VRProgressBar() = default;
    // `bar` is the bar's rectangle, `handle` that of its filled part.
    VRProgressBar(engine::RectTransform* bar, engine::RectTransform* handle, bool autoClickable = false)
        : _rectTransform(bar), handle(handle), _autoClickable(autoClickable) {}
    VRProgressBar(const VRProgressBar& other) = default;

    float Value() const { return _value; }
    // Clamped to the bounds; resizes the handle.
    void SetValue(float value);
    float MinValue() const { return _minValue; }
    // Only stores the bound.
    void SetMinValue(float value) { _minValue = value; }
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value) { _maxValue = value; }

    // Sets the value from the world x of `point` (y and z do not count).
    void SetValueFromPoint(const engine::Vector3& point);

    void ClickUp(const engine::RaycastHit& hit) override;
    void ClickDown(const engine::RaycastHit& hit) override { SetValueFromPoint(hit.point); }
    void ClickHold(const engine::RaycastHit& hit) override { SetValueFromPoint(hit.point); }
    bool AutoClickable() override { return _autoClickable; }
    void FocusIn() override {}
    void Focus(const engine::RaycastHit& hit) override { (void)hit; }
    void FocusOut() override {}

    engine::ui::PersistentEvent<float> OnScrollEvent;

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_rectTransform);
        map.Remap(handle);
    }

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> handle;
    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _autoClickable = false;
    std::array<engine::Vector3, 4> _worldCorners{};
};

}  // namespace corvalin
