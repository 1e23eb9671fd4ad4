// The gaze reticle of the main scene: the pointer dot 8 units in front of the eyes with the ring
// that fills while the gaze rests on a target; also the gaze's ray source. Main thread only.
#pragma once

#include <memory>

#include "core/di/InjectedBehaviour.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "ui/input/Autoclick.h"
#include "ui/input/IAutoclickView.h"

namespace corvalin {

class AutoclickComponent : public InjectedBehaviour, public IAutoclickView {
public:
    static constexpr float AUTOCLICK_DISTANCE = 8.0f;

    // The scene's values: the reticle's transform (also the ray source), the dot, the ring and its
    // transform, the dot's two colours and the visibility curve.
    struct SceneValues {
        engine::Transform* autoclickTransform = nullptr;
        engine::ui::Image* pointer = nullptr;
        engine::ui::Image* circleImage = nullptr;
        engine::Transform* circleTransform = nullptr;
        engine::Color activeColor = engine::Color(1, 1, 1, 1);
        engine::Color inactiveColor = engine::Color(1, 1, 1, 0.5f);
        engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    };

    AutoclickComponent() = default;
    explicit AutoclickComponent(const SceneValues& values);
    AutoclickComponent(const AutoclickComponent& other);

    void SetVisible(bool visible) override;
    engine::Transform* RaySource() override { return _autoclickTransform.get(); }
    Autoclick* Presenter() override;
    void StartInteraction() override { _ready = true; }
    void SelectionChanged(float selection) override;
    void VisibilityChanged(float visibility) override;

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::Transform> _autoclickTransform;
    engine::Ref<engine::ui::Image> _pointer;
    engine::Ref<engine::ui::Image> _circleImage;
    engine::Ref<engine::Transform> _circleTransform;
    engine::Color _activeColor;
    engine::Color _inactiveColor;
    engine::AnimationCurve _animationCurve;
    bool _ready = false;
    std::shared_ptr<Autoclick> _presenter;
};

}  // namespace corvalin
