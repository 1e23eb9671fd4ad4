// Keeps an object circling the viewer at a fixed horizontal distance, always in the direction the
// VR camera looks, at the object's own height, turned to face away from the viewer. The distance is
// the one the object had from the camera's vertical axis at its first placement and is kept for the
// rest of the run. Placement runs after all per-frame updates (it sees this frame's head pose) and
// on UpdateRotationImmediately. Without a registered VR camera nothing moves. Scene component, main
// thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"

namespace corvalin {

class FollowCameraYRotation : public engine::Component {
public:
    FollowCameraYRotation() = default;
    // Scene data: the object moved (its own transform when null).
    explicit FollowCameraYRotation(engine::Transform* transform) : _transform(transform) {}

    // Places the object now (after recentering, so it stands straight ahead at once).
    void UpdateRotationImmediately() { Place(); }

    void LateUpdate() override { Place(); }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_transform); }

    // -1 until the first placement measured it.
    float distanceToCameraAxis() const { return _distanceToCameraAxis; }

private:
    void Place();

    engine::Ref<engine::Transform> _transform;
    float _distanceToCameraAxis = -1;
};

}  // namespace corvalin
