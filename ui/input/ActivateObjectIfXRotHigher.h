// Shows an object only while the head is pitched down far enough: after all per-frame updates the
// target is activated when the VR camera's pitch (positive looking down, -180..180) is at least the
// barrier, and deactivated below it. Only a change of state is applied. Without a target, or
// without a registered VR camera, nothing happens. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"

namespace corvalin {

class ActivateObjectIfXRotHigher : public engine::Component {
public:
    static constexpr float DEFAULT_ANGLE_BARIER = 45.0f;

    ActivateObjectIfXRotHigher() = default;
    // Scene data: the object switched and the pitch in degrees from which it shows.
    explicit ActivateObjectIfXRotHigher(engine::GameObject* targetObject, float angleBarier = DEFAULT_ANGLE_BARIER)
        : _targetObject(targetObject), _angleBarier(angleBarier) {}

    void SetTargetObject(engine::GameObject* targetObject) { _targetObject = targetObject; }
    engine::GameObject* targetObject() const { return _targetObject.get(); }

    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_targetObject); }

private:
    engine::Ref<engine::GameObject> _targetObject;
    float _angleBarier = DEFAULT_ANGLE_BARIER;
};

}  // namespace corvalin
