/*
 * Follows the profile window and prints each part of it that differs from what was last printed,
 * and clicks its buttons for the script. One static state serves both sides: the watcher searches
 * until it finds the window and attaches to its lists, and the commands then use that same window.
 * A command given before the watcher has found the window is answered as if the window were
 * closed.
 */
#include "app/ProfileDemo.h"

#include <memory>
#include <optional>

#include "app/DesktopHost.h"
#include "app/MainWindowDemo.h"
#include "ui/widgets/BottomPanel.h"
#include "app/PagedListWatch.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "social/feed/EventsPanel2.h"
#include "social/profile/MyCirclesPanel2.h"
#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileWindow.h"

namespace corvalin::host {
namespace {

// Gives the tab's name as printed, which for `Brimtokens` is "Rewards". The final return covers a
// number cast to the type that matches no case.
const char* TabName(ProfileWindow::Types type) {
    switch (type) {
        case ProfileWindow::Types::Reaction: return "Reactions";
        case ProfileWindow::Types::Bookmarks: return "Bookmarks";
        case ProfileWindow::Types::Circles: return "Circles";
        case ProfileWindow::Types::History: return "History";
        case ProfileWindow::Types::Brimtokens: return "Rewards";
    }
    return "?";
}

// Accepts null, so callers can pass a button that may not exist. A component under an inactive
// parent counts as not shown.
bool Shown(const engine::Component* component) {
    return component && component->gameObject()->activeInHierarchy();
}

// Builds a row such as "Ann: Hello [REACTION] [go-to]". The reaction needs both a name and an
// enabled image, so one that the row does not display is left out.
std::string RowLine(const SocialEventButton& row) {
    std::string line = row.Creator() + ": " + OneLine(row.Status());
    const std::string reaction = row.socialEvent() ? SocialEventButton::ReactionName(*row.socialEvent()) : "";
    if (!reaction.empty() && row.reactionImage() && row.reactionImage()->enabled()) line += " [" + reaction + "]";
    if (Shown(row.GoToButton())) line += " [go-to]";
    return line;
}

// Holds the window, the watches on its two lists and the last text printed for each part. An empty
// optional means that part has not been sampled yet.
struct ProfileDemo {
    engine::Ref<ProfileWindow> window;
    std::unique_ptr<PagedListWatch<ProfileButton>> circles;
    std::unique_ptr<PagedListWatch<SocialEventButton>> feed;
    engine::Ref<EventsPanel2> feedPanel;
    std::optional<std::string> header, tabs, panel, follow, goTos;
    // Set once the click printer is attached to the bottom panel; without it each run of the
    // watcher would attach another and a click would print several times.
    bool rowWatched = false;

    // Searches inactive children too, because a tab's panel may be hidden when the window is
    // found. A missing grid or feed leaves its watch null, and the watcher then skips it.
    void Attach(ProfileWindow* found) {
        window = found;
        auto* grid = found->gameObject()->GetComponentInChildren<MyCirclesPanel2>(true);
        auto* events = found->gameObject()->GetComponentInChildren<EventsPanel2>(true);
        feedPanel = events;
        if (grid) {
            circles = std::make_unique<PagedListWatch<ProfileButton>>(
                grid, [](const ProfileButton& b) { return b.ProfileItem() ? b.ProfileItem()->userName : "?"; },
                [] { return std::string("profile circles"); });
        }
        if (events) {
            feed = std::make_unique<PagedListWatch<SocialEventButton>>(events, RowLine,
                                                                       [] { return std::string("profile feed"); });
        }
    }
};

// Prints the first value as well as later changes, unlike the go-to comparison in `Watch`, which
// stores its first sample silently.
void PrintChange(DesktopHost& host, std::optional<std::string>& last, const std::string& now, const char* what) {
    if (last && *last == now) return;
    last = now;
    host.Print(std::string("profile ") + what + ": " + now);
}

void Watch(DesktopHost& host, ProfileDemo& demo) {
    ProfileWindow* window = demo.window.get();
    // While the window is hidden the last texts are kept, so opening it again prints just what
    // differs.
    if (!window || !window->gameObject()->activeInHierarchy()) return;
    // The bottom panel may not exist on the first runs, so this is tried again until it does.
    if (!demo.rowWatched && window->bottomPanel()) {
        PrintBottomButtonClicks(host, *window->bottomPanel());
        demo.rowWatched = true;
    }
    std::string header;
    if (window->nameLabel() && !window->nameLabel()->text().empty()) {
        header = window->nameLabel()->text() + ", " +
                 (window->connectionsLabel() ? window->connectionsLabel()->text() : std::string());
    }
    // A window without a name yet gives no header, and the last one printed stays stored for
    // comparison.
    if (!header.empty()) PrintChange(host, demo.header, header, "header");
    std::string tabs;
    for (const ProfileWindow::TabInfo& tab : window->tabs()) {
        if (Shown(tab.Tab)) tabs += (tabs.empty() ? "" : ", ") + std::string(TabName(tab.Type));
    }
    PrintChange(host, demo.tabs, tabs.empty() ? "none" : tabs, "tabs");
    const int shown = window->shownPanel();
    // A negative number means no panel is shown; others are cast to the tab type to get the name.
    PrintChange(host, demo.panel, shown < 0 ? "none" : TabName(static_cast<ProfileWindow::Types>(shown)), "panel");
    // Follow wins if both buttons are shown.
    const std::string follow = Shown(window->followButton())     ? "Follow"
                               : Shown(window->unFollowButton()) ? "Unfollow"
                                                                  : "none";
    PrintChange(host, demo.follow, follow, "follow");
    if (demo.circles) demo.circles->Check(host);
    if (demo.feed) demo.feed->Check(host);
    if (demo.feedPanel && demo.feedPanel->isActiveAndEnabled()) {
        std::string goTos;
        // Visits the rows on display to collect the creators whose go-to button is shown. A button
        // can appear after its row did, so this list is compared separately from the feed's own
        // watch.
        demo.feedPanel->RefreshActiveItems([&](SocialEventButton& row) {
            if (Shown(row.GoToButton())) goTos += (goTos.empty() ? "" : ", ") + row.Creator();
        });
        // The first sample is a baseline. Later an empty list prints as "none", so the loss of the
        // last button is reported too.
        if (demo.goTos && *demo.goTos != goTos) host.Print("profile feed go-to: " + (goTos.empty() ? "none" : goTos));
        demo.goTos = goTos;
    }
}

ProfileDemo& Demo() {
    static ProfileDemo demo;
    return demo;
}

}  // namespace

void InstallProfileDemo(DesktopHost& host) {
    // Clears what an earlier install left in the static state, so a new host starts with no window
    // and no printed texts.
    Demo() = ProfileDemo();
    host.AddWatcher([](DesktopHost& h) {
        ProfileDemo& demo = Demo();
        // The search includes inactive objects, so the window can be attached before it is first
        // opened. `Watch` then waits until it is active.
        if (!demo.window) {
            ProfileWindow* window = engine::WatchObjectOfType<ProfileWindow>(true);
            if (!window) return;
            demo.Attach(window);
        }
        Watch(h, demo);
    });
}

// Each action merely picks a button; the common test at the end decides whether it can be clicked.
// That leaves one place to handle bad numbers, unknown actions and hidden buttons.
void RunProfileCommand(DesktopHost& host, const std::string& action, int number) {
    ProfileWindow* window = Demo().window.get();
    if (!window || !window->gameObject()->activeInHierarchy()) return host.Print("profile: the window is not open");
    VRButton* button = nullptr;
    if (action == "tab") {
        const auto tabs = window->tabs();
        // Places count from 1: with five tabs, 5 picks index 4, while 0 and 6 leave the button
        // null.
        if (number >= 1 && number <= static_cast<int>(tabs.size())) button = tabs[number - 1].Tab;
    } else if (action == "follow") {
        // Falls back to the unfollow button without testing it; if that is hidden too, the check
        // before the click refuses it.
        button = Shown(window->followButton()) ? window->followButton() : window->unFollowButton();
    } else if (action == "logout") {
        button = window->logoutButton();
    } else if (action == "circle") {
        auto* grid = window->gameObject()->GetComponentInChildren<MyCirclesPanel2>(true);
        if (grid && number >= 1 && number <= static_cast<int>(grid->currentActiveItems().size())) {
            button = grid->currentActiveItems()[number - 1].get();
        }
    }
    if (!Shown(button)) return host.Print("profile: nothing to click for " + action);
    button->InvokeClick();
}

}  // namespace corvalin::host
