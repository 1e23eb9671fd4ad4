/*
 * Watches the main scene's overlays and prints a line when one appears or, for some, goes away.
 * The installed watcher owns a Shown record, PrintChanges looks up each overlay in turn, and Edge
 * compares its present state with the recorded one. An overlay that comes and goes between two
 * polls leaves no line.
 */
#include "app/DialogsDemo.h"

#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ConditionPopup.h"
#include "ui/widgets/QuitingLogo.h"
#include "ui/widgets/SimpleConditionPopup.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/WarningDialogController.h"

namespace corvalin::host {
namespace {

// Takes the first label found in the object or its children, inactive ones included. A null object
// or one without a label gives an empty text.
std::string TextIn(const engine::GameObject* object) {
    auto* label = object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return label ? label->text() : std::string();
}

// Prints `shownLine` + the object's text when `now` turns true and `hiddenLine` (if any) when it
// turns false.
void Edge(DesktopHost& host, bool& was, bool now, const engine::GameObject* object, const char* shownLine,
          const char* hiddenLine) {
    // Only a change of state prints, so a new text on an overlay that stays up does not produce
    // another line.
    if (now == was) return;
    was = now;
    if (now) {
        host.Print(shownLine + TextIn(object));
    } else if (hiddenLine) {
        host.Print(hiddenLine);
    }
}

// Everything starts as hidden, so an overlay already up at the first poll is announced.
struct Shown {
    bool toast = false;
    bool warning = false;
    bool popup = false;
    bool quitting = false;
};

// An overlay that cannot be found is skipped and keeps its recorded state.
void PrintChanges(DesktopHost& host, Shown& shown) {
    if (Toast* toast = Toast::instance()) {
        // A toast counts as shown while its animator's SHOW flag is set, not by whether its object
        // is active. Without an animator it counts as hidden.
        auto* animator = toast->GetComponent<engine::Animator>();
        Edge(host, shown.toast, animator && animator->GetBool(Toast::SHOW), toast->gameObject(), "toast: ", nullptr);
    }
    if (auto* warning = engine::WatchObjectOfType<WarningDialogController>(true)) {
        Edge(host, shown.warning, warning->gameObject()->activeSelf(), warning->gameObject(), "warning shown: ",
             "warning closed");
    }
    // The main scene's condition popup only: other screens hold simple popups of their own.
    ConditionPopup* main = ConditionPopup::instance();
    if (auto* popup = main ? main->gameObject()->GetComponentInChildren<SimpleConditionPopup>(true) : nullptr) {
        Edge(host, shown.popup, popup->gameObject()->activeSelf(), popup->gameObject(), "popup shown: ", "popup hidden");
    }
    if (auto* quitting = engine::WatchObjectOfType<QuitingLogo>(true)) {
        Edge(host, shown.quitting, quitting->gameObject()->activeSelf(), quitting->gameObject(), "quitting screen: ",
             nullptr);
    }
}

}  // namespace

void InstallDialogsDemo(DesktopHost& host) {
    // Held by shared_ptr because std::function needs a copyable callable, and copies must go on
    // sharing one record.
    auto shown = std::make_shared<Shown>();
    host.AddWatcher([shown](DesktopHost& h) { PrintChanges(h, *shown); });
}

}  // namespace corvalin::host
