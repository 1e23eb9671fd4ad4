/*
 * Connects the close button once at wake-up; the click handler holds a reference it tests before
 * hiding the object.
 */
#include "social/rewards/ProfilePopupMessage.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

void ProfilePopupMessage::Awake() {
    if (!_closeButton) return;
    engine::Ref<ProfilePopupMessage> self(this);
    _closeButton->OnButtonClick.AddListener([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

}  // namespace corvalin
