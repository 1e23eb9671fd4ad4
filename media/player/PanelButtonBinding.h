// How the panel's components bind and unbind their buttons: a button's run-time listeners are the
// current video's; the scene's own wiring stays. Main thread only.
#pragma once

#include <functional>
#include <utility>

#include "engine/kernel/Object.h"
#include "ui/widgets/VRButton.h"

namespace corvalin::panel {

// Removes the button's run-time listeners; a missing button is skipped.
inline void Unbind(const engine::Ref<VRButton>& button) {
    if (button) button->OnButtonClick.RemoveAllListeners();
}

// Replaces the button's run-time listeners with `action`.
inline void Rebind(const engine::Ref<VRButton>& button, std::function<void()> action) {
    if (!button) return;
    button->OnButtonClick.RemoveAllListeners();
    button->OnButtonClick.AddListener(std::move(action));
}

}  // namespace corvalin::panel
