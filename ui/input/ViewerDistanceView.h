// Pushes an object forward to the user's viewing distance: after all per-frame updates its local
// position becomes (0, 0, distance x transition scale) whenever its local Z is 0.0001 or more away
// from that (X and Y are reset to 0 then); a smaller difference moves nothing. A change made on the
// settings panel therefore moves the object on the next frame. Without the settings (not
// registered when the component was first enabled) nothing moves. Scene component, main thread
// only.
#pragma once

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/settings/IViewDistanceSettings.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"

namespace corvalin {

class ViewerDistanceView : public InjectedBehaviour {
public:
    static constexpr float EPSILON = 0.0001f;

    ViewerDistanceView() = default;
    // Scene data: the object moved (its own transform when null) and the scale of the distance.
    explicit ViewerDistanceView(engine::Transform* transform, float transitionScale = 1.0f)
        : _transform(transform), _transitionScale(transitionScale) {}
    ViewerDistanceView(const ViewerDistanceView& other)
        : InjectedBehaviour(other), _transform(other._transform), _transitionScale(other._transitionScale) {}

    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_transform); }

private:
    Inject<IViewDistanceSettings> _viewDistanceSettings{this};
    engine::Ref<engine::Transform> _transform;
    float _transitionScale = 1;
};

}  // namespace corvalin
