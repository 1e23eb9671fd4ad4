/*
 * Passes one call on to each disabler still present, so their panels start fading in the same
 * call.
 */
#include "ui/widgets/DisablerGroup.h"

#include "core/async/AppLog.h"

namespace corvalin {

void DisablerGroup::ShowDisablers() {
    AppLog::d("ModalView", "show modal");
    for (const auto& disabler : _disablers) {
        if (disabler) disabler->Disable();
    }
}

void DisablerGroup::HideDisablers() {
    for (const auto& disabler : _disablers) {
        if (disabler) disabler->Enable();
    }
}

}  // namespace corvalin
