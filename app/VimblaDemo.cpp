/*
 * Prints the post list's pages and the viewer's openings, and carries out the "vimbla" script
 * commands. A watcher builds a short key from page, total and state at each look and prints the
 * page when the key differs from the last one printed. The commands press the same buttons and
 * page controls the app has, so their results come back through the watcher. Actions on the 360
 * view are handed on to its own demo, which is installed from here too.
 */
#include "app/VimblaDemo.h"

#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "app/Vimbla360Demo.h"
#include "core/di/Container.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/Vimbla360PhotoView.h"
#include "gallery/vimbla/VimblaWindow.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

struct VimblaDemo {
    // The page last printed ("page/total state"), emptied while a page loads, so that every load
    // prints once even when it starts and ends between two looks.
    std::string printed;
    int viewerOpens = 0;
};

Navigation* VimblaNavigationOf() { return Container::GetInstance<Navigation>().get(); }

VimblaWindow* WindowOf() {
    Navigation* navigation = VimblaNavigationOf();
    return navigation ? navigation->VimblaWindowField.get() : nullptr;
}

void PrintPage(DesktopHost& host, VimblaWindow& window) {
    const std::string tag = VimblaWindow::LOG_TAG;
    if (window.CurrentState() == PaginatedMenuBase::Error) {
        const auto& display = window.errorHandlingSettings();
        host.Print(tag + " error: " + (display.ErrorText ? display.ErrorText->text() : std::string()));
        return;
    }
    std::string titles;
    window.RefreshActiveItems([&](PortMenuItem& item) { titles += (titles.empty() ? "" : " | ") + item.Title(); });
    // The window counts pages from 0 and the line from 1: page 0 of 3 prints as "1/3".
    host.Print(tag + " " + std::to_string(window.CurrentPage() + 1) + "/" + std::to_string(window.TotalPages()) + ": " +
               titles);
}

}  // namespace

void InstallVimblaDemo(DesktopHost& host) {
    InstallVimbla360Demo(host);
    auto demo = std::make_shared<VimblaDemo>();
    host.AddWatcher([demo](DesktopHost& h) {
        VimblaWindow* window = WindowOf();
        if (!window) return;
        const int state = window->CurrentState();
        if (state == PaginatedMenuBase::Loading) {
            demo->printed.clear();
        } else if (state == PaginatedMenuBase::Ready || state == PaginatedMenuBase::Error) {
            // The state is part of the key, so a page that fails after it was shown prints its
            // error although page and total are the same.
            const std::string shown = std::to_string(window->CurrentPage()) + "/" +
                                      std::to_string(window->TotalPages()) + " " + std::to_string(state);
            // A page that settles while the window is hidden is not recorded as printed, so it
            // prints once the window becomes active.
            if (shown != demo->printed && window->gameObject()->activeInHierarchy()) {
                PrintPage(h, *window);
                demo->printed = shown;
            }
        }
        Vimbla360PhotoView* viewer = VimblaNavigationOf()->VimblaViewerWindowField.get();
        // The viewer's own counter is compared, not its port, so opening the same port again
        // prints again. Several openings between two looks give one line, with the latest port.
        if (viewer && viewer->openCount() != demo->viewerOpens) {
            demo->viewerOpens = viewer->openCount();
            const auto& port = viewer->portInfo();
            h.Print(std::string("VimblaViewerWindow opened on port: ") +
                    (port ? "\"" + port->Title() + "\" (" + port->Id() + ")" : "none"));
        }
    });
}

void RunVimblaCommand(DesktopHost& host, const std::string& action, int entry) {
    Navigation* navigation = VimblaNavigationOf();
    VimblaWindow* window = WindowOf();
    // The list window must exist even for link, point and expand, which do not use it themselves.
    if (!navigation || !window) {
        host.Print("vimbla: the app's windows are not up yet");
        return;
    }
    // The command is echoed before it runs, with its number only where the number means something:
    // "vimbla open 2", but "vimbla next".
    const bool numbered = action == "open" || action == "link" || action == "point";
    host.Print("vimbla " + action + (numbered ? " " + std::to_string(entry) : std::string()));
    if (action == "link" || action == "point" || action == "expand") {
        RunVimbla360Command(host, action, entry);
        return;
    }
    if (action == "list") {
        navigation->OpenVimblaWindow();
    } else if (action == "next" || action == "prev") {
        // Without page controls there is nothing to turn, and the command ends with just its echo.
        if (!window->pages()) return;
        action == "next" ? window->pages()->NextPage() : window->pages()->PrevPage();
    } else if (action == "open") {
        const auto& items = window->currentActiveItems();
        // The order matters: the range is checked before the subscript, and the slot itself may be
        // null. Entry 1 is items[0]; entry 0 or one past the last item is refused.
        if (entry < 1 || entry > static_cast<int>(items.size()) || !items[static_cast<std::size_t>(entry - 1)]) {
            host.Print("vimbla: no entry " + std::to_string(entry) + " on the page");
            return;
        }
        items[static_cast<std::size_t>(entry - 1)]->button()->InvokeClick();
    }
}

}  // namespace corvalin::host
