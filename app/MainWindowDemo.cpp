/*
 * Polls the home window on each watcher call and prints only what differs from the call before.
 * One state object, shared by the watcher's closure, keeps the last values printed; the Watch
 * functions compare the live objects with it, print the difference and store the new value.
 * Nothing is watched until the window is found, since attaching looks up the modals and views that
 * the later steps read. Bottom-row clicks are the exception: they arrive through listeners added
 * once per row. The companion command stands apart, as it posts an event and keeps no state here.
 */
#include "app/MainWindowDemo.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/events/ApplicationMenuOpenOvlo.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "media/android/ApplicationManagerWrapperObject.h"
#include "ui/menus/MainTutorialView.h"
#include "ui/navigation/MainWindow.h"
#include "ui/navigation/OvloAskWindow.h"
#include "ui/scenes/MainWindowBuilder.h"
#include "ui/widgets/BottomButtonType.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/ModalBackPanel.h"

namespace corvalin::host {
namespace {

// The flag is the state last printed. It starts as closed, so a modal already open when the window
// is found is still announced, while a closed one prints nothing.
struct Modal {
    engine::Ref<engine::GameObject> object;
    bool open = false;
};

struct MainWindowDemo {
    engine::Ref<MainWindow> window;
    std::vector<Modal> modals;
    engine::Ref<MainTutorialView> tutorial;
    engine::Ref<ModalBackPanel> settingsBack;
    engine::Ref<OvloAskWindow> prompt;
    // Rows whose clicks are printed already.
    std::vector<const BottomPanel*> watchedRows;
    std::string shown;
    int tutorialPage = -1;
    int companionOpened = 0;
};

// Gives null when the window has nothing at the path, so callers can skip a missing piece.
engine::GameObject* Child(MainWindow* window, const char* path) {
    engine::Transform* found = window->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

void Attach(MainWindowDemo& demo, MainWindow* window) {
    demo.window = window;
    for (const char* path : {SETTINGS_VIEW, MAIN_TUTORIAL, OVLO_ASK_WINDOW}) {
        if (engine::GameObject* object = Child(window, path)) demo.modals.push_back({object});
    }
    if (engine::GameObject* tutorial = Child(window, MAIN_TUTORIAL)) demo.tutorial = tutorial->GetComponent<MainTutorialView>();
    if (engine::GameObject* settings = Child(window, SETTINGS_VIEW)) demo.settingsBack = settings->GetComponent<ModalBackPanel>();
    if (engine::GameObject* prompt = Child(window, OVLO_ASK_WINDOW)) demo.prompt = prompt->GetComponent<OvloAskWindow>();
}

// Rows are built when their window or modal first opens.
void WatchRows(DesktopHost& host, MainWindowDemo& demo) {
    const BottomPanel* rows[] = {demo.window->bottomPanel(), demo.settingsBack ? demo.settingsBack->bottomPanel() : nullptr,
                                 demo.prompt ? demo.prompt->bottomPanel() : nullptr};
    for (const BottomPanel* row : rows) {
        // A row without buttons is passed over without being remembered, so the next call tries it
        // again. Once it has buttons, the ones present at that moment get their listeners.
        if (!row || row->items().empty()) continue;
        // Without this check each call would add another listener, and one click would print
        // several lines.
        if (std::find(demo.watchedRows.begin(), demo.watchedRows.end(), row) != demo.watchedRows.end()) continue;
        PrintBottomButtonClicks(host, *row);
        demo.watchedRows.push_back(row);
    }
}

void WatchShownControls(DesktopHost& host, MainWindowDemo& demo) {
    // The last text is kept while the window is hidden, so reopening it with the same controls
    // prints nothing.
    if (!demo.window->gameObject()->activeInHierarchy()) return;
    std::string controls;
    const std::pair<const char*, const char*> pieces[] = {
        {MAIN_WINDOW_TABS, "tabs"}, {MAIN_WINDOW_SEARCH, "search"}, {MAIN_WINDOW_REACTION_FILTER, "reaction filter"}};
    for (const auto& [path, label] : pieces) {
        engine::GameObject* object = Child(demo.window.get(), path);
        if (object && object->activeInHierarchy()) controls += (controls.empty() ? "" : ", ") + std::string(label);
    }
    std::string row;
    if (const BottomPanel* panel = demo.window->bottomPanel()) {
        for (const auto& button : panel->items()) {
            if (!button || !button->gameObject()->activeSelf() || !button->shownButton()) continue;
            row += std::string(row.empty() ? "" : ", ") + ToString(button->shownButton()->Type);
        }
    }
    // With tabs and search active and no button shown, this gives "tabs, search; bottom row:
    // none".
    const std::string shown = (controls.empty() ? "nothing" : controls) + "; bottom row: " + (row.empty() ? "none" : row);
    if (shown == demo.shown) return;
    host.Print("main window shows: " + shown);
    demo.shown = shown;
}

void WatchModals(DesktopHost& host, MainWindowDemo& demo) {
    for (Modal& modal : demo.modals) {
        if (!modal.object) continue;
        // This is the modal's own flag, so hiding the whole window around an open modal does not
        // count as closing it.
        const bool open = modal.object->activeSelf();
        if (open == modal.open) continue;
        host.Print(std::string(open ? "modal opened: " : "modal closed: ") + modal.object->name());
        modal.open = open;
    }
}

void WatchTutorial(DesktopHost& host, MainWindowDemo& demo) {
    if (!demo.tutorial || !demo.tutorial->gameObject()->activeSelf()) {
        // Forgetting the page makes a reopened tutorial print its page again, even if it is the
        // same one.
        demo.tutorialPage = -1;
        return;
    }
    const std::vector<engine::CanvasGroup*> pages = demo.tutorial->Pages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (!pages[i] || !pages[i]->gameObject()->activeSelf() || i == demo.tutorialPage) continue;
        host.Print("tutorial page " + std::to_string(i + 1) + "/" + std::to_string(pages.size()));
        demo.tutorialPage = i;
        return;
    }
}

void WatchCompanion(DesktopHost& host, MainWindowDemo& demo) {
    const int opened = host.device().Applications().CompanionOpened();
    // The host's count catches up one line at a time, so two openings between calls print two
    // lines.
    for (; demo.companionOpened < opened; ++demo.companionOpened) host.Print("companion app opened");
}

}  // namespace

void PrintBottomButtonClicks(DesktopHost& host, const BottomPanel& panel) {
    for (const auto& button : panel.items()) {
        // Read at the click: a description may change what its button shows (the user button).
        engine::Ref<BottomButtonComponent> clicked = button;
        // The listener holds the button by Ref and tests it when clicked; a button that shows
        // nothing prints "?".
        button->OnButtonClick.AddListener([&host, clicked] {
            host.Print("bottom button: " +
                       std::string(clicked && clicked->shownButton() ? ToString(clicked->shownButton()->Type) : "?"));
        });
    }
}

void InstallMainWindowDemo(DesktopHost& host) {
    auto demo = std::make_shared<MainWindowDemo>();
    host.AddWatcher([demo](DesktopHost& h) {
        if (!demo->window) {
            MainWindow* window = engine::WatchObjectOfType<MainWindow>(true);
            if (!window) return;
            Attach(*demo, window);
        }
        WatchRows(h, *demo);
        WatchShownControls(h, *demo);
        WatchModals(h, *demo);
        WatchTutorial(h, *demo);
        WatchCompanion(h, *demo);
    });
}

void RunCompanionCommand(DesktopHost& host) {
    auto manager = std::make_shared<ApplicationManagerWrapperObject>();
    if (!manager->HasOvlo()) {
        host.Print("companion app not installed");
        return;
    }
    host.Print("companion app entry chosen");
    // The event carries the same manager that was just asked about the companion app, and the
    // shared pointer keeps it alive for the handlers.
    EventPipe::Post(ApplicationMenuOpenOvlo{manager});
}

}  // namespace corvalin::host
