// Keeps a gaze-clickable label as wide as its text: the layout element's minimum and preferred
// width follow the label's rendered text width plus padding on each side (re-measured on every
// enable and after every frame's updates), and the box collider follows the rectangle. Changes of
// the half width of 0.001 or less are ignored, so a layout does not churn on rounding. Scene
// component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace corvalin {

class FitTextWidth : public engine::Component {
public:
    static constexpr float CHANGE_THRESHOLD = 0.001f;

    FitTextWidth() = default;
    explicit FitTextWidth(float padding) : _padding(padding) {}
    FitTextWidth(const FitTextWidth& other) : engine::Component(other), _padding(other._padding) {}

    float HalfWidth() const { return _halfWidth; }
    void SetHalfWidth(float value);
    void UpdateSize();

    void OnEnable() override;
    void LateUpdate() override { UpdateSize(); }
    void OnRectTransformDimensionsChange() override;

private:
    engine::Ref<engine::ui::Text> _tmpText;
    float _padding = 0.25f;
    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Ref<engine::RectTransform> _transform;
    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    float _halfWidth = 0;
    bool _initialized = false;
};

}  // namespace corvalin
