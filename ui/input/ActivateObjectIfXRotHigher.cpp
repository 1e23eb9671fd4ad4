/*
 * Switches a target object on or off by comparing the camera's signed pitch with a threshold in
 * the late update.
 */
#include "ui/input/ActivateObjectIfXRotHigher.h"

#include "core/util/CameraUtils.h"
#include "ui/input/SignedAngles.h"

namespace corvalin {

void ActivateObjectIfXRotHigher::LateUpdate() {
    engine::GameObject* target = _targetObject.get();
    engine::Transform* camera = CameraUtils::CameraTransform();
    if (!target || !camera) return;
    const float pitch = SignedEulerAngles(camera->rotation()).x;
    // The comparison is inclusive: with a barrier of 45, a pitch of 45 shows the target.
    if (pitch >= _angleBarier) {
        if (!target->activeInHierarchy()) target->SetActive(true);
    } else if (target->activeInHierarchy()) {
        target->SetActive(false);
    }
}

}  // namespace corvalin
