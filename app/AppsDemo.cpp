/*
 * Turns changes in the two applications windows and in the phone's records into printed lines, and
 * script words into window calls and clicks. InstallAppsDemo puts the icons in place and leaves
 * one AppsDemo state with a watcher, and Watch compares the screens and lists with that state.
 * RunAppsCommand never touches the state: it acts on the window that Shown finds, and the page or
 * launch that follows is printed by a later watcher pass.
 */
#include "app/AppsDemo.h"

#include <memory>
#include <sstream>

#include "android/external_applications/PhoneApplications.h"
#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "engine/io/Path.h"
#include "engine/kernel/Application.h"
#include "media/apps/ExternalApplicationsWindow.h"
#include "media/apps/ExternalVRApplicationsWindow.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

// Prints a window's page each time a load of it ends.
class PageWatch {
public:
    PageWatch(const char* label, bool showAdded) : _label(label), _showAdded(showAdded) {}

    // A missing or inactive window counts as state -1, so it is simply not shown. A line is
    // printed when the window becomes Ready or when the page differs while it is Ready. A reload
    // of the same page is therefore noticed only if some check sees the window out of Ready in
    // between.
    void Check(DesktopHost& host, ApplicationsListWindow* window) {
        const int state = window && window->isActiveAndEnabled() ? window->CurrentState() : -1;
        const bool shown = state == PaginatedMenuBase::Ready;
        if (shown && (!_shown || window->CurrentPage() != _page)) {
            std::string line = std::string(_label) + " page " + std::to_string(window->CurrentPage() + 1) + "/" +
                               std::to_string(window->TotalPages()) + ":";
            const char* separator = " ";
            window->RefreshActiveItems([&](AppItemView& item) {
                line += separator + item.Title() + (_showAdded && item.Added() ? " (added)" : "");
                separator = ", ";
            });
            host.Print(line);
            _page = window->CurrentPage();
        }
        _shown = shown;
    }

private:
    const char* _label;
    bool _showAdded;
    bool _shown = false;
    int _page = -1;
};

// Belongs to the watcher. The two counters say how many entries of the phone's lists have been
// printed.
struct AppsDemo {
    PageWatch vr{"vr apps", false};
    PageWatch all{"all apps", true};
    std::size_t added = 0;
    std::size_t launched = 0;
};

Navigation* TheNavigation() { return Container::GetInstance<Navigation>().get(); }

// Advances the caller's counter as it prints: with three entries recorded and a counter of 1, it
// prints the second and third and leaves 3. This relies on the lists only growing at the end.
void PrintNew(DesktopHost& host, const std::vector<std::string>& recorded, std::size_t& printed, const char* what) {
    for (; printed < recorded.size(); ++printed) host.Print(std::string(what) + recorded[printed]);
}

void Watch(DesktopHost& host, AppsDemo& demo) {
    if (Navigation* navigation = TheNavigation()) {
        demo.vr.Check(host, navigation->ExternalVRApplicationsWindowField.get());
        demo.all.Check(host, navigation->ExternalApplicationsWindowField.get());
    }
    PrintNew(host, host.device().Applications().UserList(), demo.added, "app added: ");
    PrintNew(host, host.device().Applications().Opened(), demo.launched, "app launched: ");
}

// The applications window on top, if one is.
ApplicationsListWindow* Shown(Navigation& navigation) {
    // The order decides: the window of all applications wins if both are active.
    ApplicationsListWindow* windows[] = {navigation.ExternalApplicationsWindowField.get(),
                                         navigation.ExternalVRApplicationsWindowField.get()};
    for (ApplicationsListWindow* window : windows) {
        if (window && window->isActiveAndEnabled()) return window;
    }
    return nullptr;
}

}  // namespace

void InstallAppsDemo(DesktopHost& host) {
    std::string files = host.device().App().FilesDir();
    // A device that reports no files folder gets one under the persistent data path, so the icons
    // still have a place to go.
    if (files.empty()) files = engine::Path::Combine(engine::Application::persistentDataPath(), "files");
    android_side::PhoneApplications::Install(host.device().Applications(), files);
    // Shared, so that a copy of the callback goes on with the same counters instead of printing
    // everything again.
    auto demo = std::make_shared<AppsDemo>();
    host.AddWatcher([demo](DesktopHost& h) { Watch(h, *demo); });
}

void RunAppsCommand(DesktopHost& host, const std::string& arguments) {
    Navigation* navigation = TheNavigation();
    if (!navigation) {
        host.Print("apps: the windows are not there yet");
        return;
    }
    std::istringstream words(arguments);
    std::string what;
    // Stays 0 when the number is missing or unreadable, which "open" then rejects.
    int n = 0;
    words >> what >> n;
    host.Print("apps" + (arguments.empty() ? "" : " " + arguments));
    if (what.empty()) {
        navigation->OpenExternalVRApplicationsWindow();
        return;
    }
    // Handled before the window lookup, because going back needs only the navigation.
    if (what == "back") {
        navigation->Back();
        return;
    }
    ApplicationsListWindow* window = Shown(*navigation);
    if (!window) {
        host.Print("apps: no applications window is shown");
        return;
    }
    if (what == "add") {
        if (auto* vr = dynamic_cast<ExternalVRApplicationsWindow*>(window)) {
            vr->AddApplications();
        } else {
            host.Print("apps add: only the VR applications window has Add");
        }
    } else if (what == "next" || what == "prev") {
        // Pages count from 0 here and from 1 in the output: on the page printed as 2/3, "next"
        // asks for index 2.
        window->OnPageChanged(window->CurrentPage() + (what == "next" ? 1 : -1));
    } else if (what == "open") {
        const auto& items = window->currentActiveItems();
        // The lower bound is tested first, so n - 1 cannot wrap around when cast to an unsigned
        // index. An empty slot is refused like a number past the end.
        if (n < 1 || n > static_cast<int>(items.size()) || !items[static_cast<std::size_t>(n - 1)]) {
            host.Print("apps open " + std::to_string(n) + ": no such entry");
            return;
        }
        items[static_cast<std::size_t>(n - 1)]->InvokeClick();
    }
}

}  // namespace corvalin::host
