// Scene builder of the main scene's shared overlays: the toast (its animator plays a one-second show
// clip that ends in the animation event "Hide"), the warning dialog with its OK button (bound to
// Close, so the dialog can be dismissed where no input reports Back), the quitting screen, the
// condition popup and the flip checker. The windows behind a dialog are dimmed through one
// canvas-group disabler on the given root, with a cover object over them while they are dimmed.
// Main thread only.
#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/kernel/Transform.h"
#include "ui/widgets/ConditionPopup.h"
#include "ui/widgets/FlipChecker.h"
#include "ui/widgets/QuitingLogo.h"
#include "ui/widgets/SimpleConditionPopup.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/WarningDialogController.h"

namespace corvalin {

inline constexpr const char* TOAST = "Toast";
inline constexpr const char* WARNING_DIALOG = "WarningDialog";
inline constexpr const char* WARNING_OK_BUTTON = "WarningOkButton";
inline constexpr const char* QUITTING_SCREEN = "QuitingLogo";
inline constexpr const char* CONDITION_POPUP = "ConditionPopup";
inline constexpr const char* FLIP_CHECKER = "FlipChecker";
// The cover shown over the dimmed windows.
inline constexpr const char* WINDOWS_COVER = "WindowsCover";

// What the builder made; the scene owns all of it.
struct Dialogs {
    Toast* toast = nullptr;
    WarningDialogController* warning = nullptr;
    VRButton* warningOk = nullptr;
    QuitingLogo* quitingLogo = nullptr;
    ConditionPopup* popup = nullptr;
    SimpleConditionPopup* simplePopup = nullptr;
    FlipChecker* flipChecker = nullptr;
    CanvasGroupDisabler* windowsDisabler = nullptr;
};

// Hidden until "Show"; the show clip lasts one second at speed 1 and its end calls "Hide".
std::shared_ptr<engine::AnimatorController> ToastAnimation();

// Builds the overlays at the scene's root; `dimmedRoot` (the windows' root) gets the canvas group
// and disabler the warning dialog dims.
Dialogs BuildDialogs(engine::Transform* dimmedRoot);

}  // namespace corvalin
