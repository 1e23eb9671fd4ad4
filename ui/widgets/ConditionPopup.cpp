/*
 * Registers the popup that woke last in a static reference, through which the static ShowWhile
 * reaches the simple popup, while Update keeps the object posed before the camera.
 */
#include "ui/widgets/ConditionPopup.h"

#include "core/async/AppLog.h"
#include "core/util/CameraUtils.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

void ConditionPopup::Awake() {
    // Registered before the check below, so a popup without a simple popup still replaces the
    // earlier one, and ShowWhile then rejects.
    _instance = this;
    if (!_simpleConditionPopup) {
        AppLog::e(TAG, "SimpleConditionPopup ref missing on " + gameObject()->name());
        return;
    }
    _simpleConditionPopup->Hide();
}

engine::Promise<> ConditionPopup::ShowWhile(const std::string& text, std::function<bool()> condition) {
    ConditionPopup* popup = _instance.get();
    if (!popup || !popup->_simpleConditionPopup) {
        return engine::Promise<>::Rejected(engine::InvalidOperationException("no condition popup in the scene"));
    }
    if (popup->_text) popup->_text->SetText(text);
    return popup->_simpleConditionPopup->ShowWhile(std::move(condition));
}

void ConditionPopup::Update() {
    engine::Transform* camera = CameraUtils::CameraTransform();
    // Without a camera the popup keeps its last pose.
    if (!camera) return;
    transform()->SetPositionAndRotation(camera->position() + camera->forward() * DISTANCE, camera->rotation());
}

}  // namespace corvalin
