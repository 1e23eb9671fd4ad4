// Fades a canvas group by the angle of a transform about one axis: while Active, after all
// per-frame updates, the group's alpha follows a smooth curve of the angle (mapped to -180..180):
// 0 up to the partial barrier, rising to 1 at the full barrier and above (0, 40 and 50 degrees by
// default, measured from the zero barrier). While Inactive the alpha is 1. The fader starts
// Inactive and returns to it whenever disabled; the video player's panel hider activates the
// reticle's fader while the player panel is hidden. Without a canvas group nothing is set. Scene
// component, main thread only.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace corvalin {

class AngledCanvasGroupFader : public engine::Component {
public:
    enum class FadeAxis { X = 0, Y = 1, Z = 2 };
    enum class FaderState { Active = 0, Inactive = 1 };

    struct SceneValues {
        engine::Transform* transformToTest = nullptr;  // own transform when null
        engine::CanvasGroup* canvasGroup = nullptr;
        float zeroVisibilityBarier = 0;
        float partialVisibilityBarier = 40;
        float fullVisibilityBarier = 50;
        FadeAxis fadeAxis = FadeAxis::X;
    };

    AngledCanvasGroupFader() = default;
    explicit AngledCanvasGroupFader(const SceneValues& values);

    // Alpha follows the angle from the next late update on.
    void Activate() { _state = FaderState::Active; }
    // Alpha 1 at once (when a group is set) and from then on.
    void Deactivate();
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }

    FaderState state() const { return _state; }
    const engine::AnimationCurve& visibilityCurve() const { return _visibilityCurve; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(TransformToTest);
        map.Remap(_canvasGroup);
    }

    // The transform whose rotation is tested.
    engine::Ref<engine::Transform> TransformToTest;

private:
    void SetAlpha(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _zeroVisibilityBarier = 0;
    float _partialVisibilityBarier = 40;
    float _fullVisibilityBarier = 50;
    FadeAxis _fadeAxis = FadeAxis::X;
    FaderState _state = FaderState::Inactive;
    engine::AnimationCurve _visibilityCurve;
    float _fullRange = 0;
    float _partialRange = 0;
};

}  // namespace corvalin
