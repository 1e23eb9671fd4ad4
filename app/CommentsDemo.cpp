/*
 * Watches the comments strip, the comments window and the compose window inside the video player,
 * and presses their controls for the script. CommentsWatch looks the three up once the player
 * window exists, then compares them with what it last printed on each pass. RunCommentsCommand
 * finds its targets anew on each call and shares nothing with the watch, so what a command changes
 * is printed by a later pass.
 */
#include "app/CommentsDemo.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "app/PagedListWatch.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/comments/AppCommentsPanel.h"
#include "social/comments/CommentItem.h"
#include "social/comments/CommentModel.h"
#include "social/comments/CommentsWindow.h"
#include "social/comments/NewCommentWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"

namespace corvalin::host {
namespace {

VideoPlayerComponent* PlayerWindow() {
    auto* navigation = Container::GetInstance<Navigation>().get();
    return navigation ? navigation->VideoPlayerWindowField.get() : nullptr;
}

// Passing true includes inactive objects, so a panel is found while it is still hidden. Callers
// must test visibility themselves.
template <typename T>
T* InPlayer(VideoPlayerComponent* window) {
    return window ? window->gameObject()->GetComponentInChildren<T>(true) : nullptr;
}

// Turns an interval's index into minutes and seconds. INTERVAL is in milliseconds: if it were
// 10000, index 7 would give 70 seconds and "01:10". Minutes do not roll over into hours, so 3600
// seconds reads "60:00".
std::string Clock(std::int32_t interval) {
    const int seconds = interval * (AppCommentsPanel::INTERVAL / 1000);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// One instance lives in the watcher's callback and holds the last printed texts, so an unchanged
// screen prints nothing.
class CommentsWatch {
public:
    void Check(DesktopHost& host) {
        VideoPlayerComponent* window = PlayerWindow();
        // The searches run only while no window is held, not on every frame. The parts found here
        // are reused by all later passes.
        if (!_window && window) {
            _window = window;
            _strip = InPlayer<AppCommentsPanel>(window);
            _compose = InPlayer<NewCommentWindow>(window);
            if (CommentsWindow* list = InPlayer<CommentsWindow>(window)) {
                _pages = std::make_unique<PagedListWatch<CommentItem>>(
                    list,
                    [](const CommentItem& row) {
                        return row.userNameText()->text() + " '" + row.messageText()->text() + "'";
                    },
                    [] { return std::string("comments"); });
            }
        }
        CheckStrip(host);
        if (_pages) _pages->Check(host);
        // Starts out as closed, so the first line about composing can only be that it opened.
        const bool composing = _compose && _compose->gameObject()->activeInHierarchy();
        if (composing != _composing) host.Print(composing ? "comments compose open" : "comments compose closed");
        _composing = composing;
    }

private:
    void CheckStrip(DesktopHost& host) {
        if (!_strip || !_strip->gameObject()->activeInHierarchy()) {
            // Forgetting both texts makes the strip print its content again when it is next shown,
            // even if nothing changed.
            _shown.clear();
            _markers.clear();
            return;
        }
        std::string shown;
        const std::string at = "comments " + Clock(_strip->GetCurrentCommentTimestamp()) + ": ";
        if (_strip->commentsObject()->activeSelf()) {
            // The model can be absent while the comment object is active; the line then just has
            // no emotion.
            const CommentModel* comment = _strip->shownComment().get();
            const std::string emotion = comment ? comment->emotion : std::string();
            shown = at + _strip->nameText()->text() + " '" + _strip->commentText()->text() + "'" +
                    (emotion.empty() ? std::string() : " " + emotion) + ", " + _strip->dateText()->text();
        } else if (_strip->noCommentsObject()->activeSelf()) {
            shown = at + "no comments";
        } else if (_strip->loadingCommentsObject()->activeSelf()) {
            shown = "comments: loading";
        }
        if (!shown.empty() && shown != _shown) host.Print(shown);
        // Stored even when empty. If none of the three objects is active for one pass, the same
        // comment is printed again when it returns.
        _shown = shown;

        std::string markers;
        for (const auto& icon : _strip->timelineIcons()) {
            // Inactive icons add no character, so the text can be shorter than the icon list.
            if (!icon || !icon->gameObject()->activeSelf()) continue;
            // Whether the icon is enabled is tested first, so a disabled icon prints '_' even if
            // it carries the active sprite. Active, disabled and plain icons in that order give
            // "A_i".
            markers += !icon->enabled() ? '_' : icon->sprite() == _strip->timelineActiveIcon() ? 'A' : 'i';
        }
        if (!markers.empty() && markers != _markers) host.Print("comments markers: " + markers);
        _markers = markers;
    }

    engine::Ref<VideoPlayerComponent> _window;
    engine::Ref<AppCommentsPanel> _strip;
    engine::Ref<NewCommentWindow> _compose;
    std::unique_ptr<PagedListWatch<CommentItem>> _pages;
    std::string _shown;
    std::string _markers;
    bool _composing = false;
};

}  // namespace

// Each action either turns a page and returns, or picks a button that is pressed at the end. An
// unknown action, or one whose panel is hidden, picks none and is reported as "not shown".
void RunCommentsCommand(DesktopHost& host, const std::string& action) {
    VideoPlayerComponent* window = PlayerWindow();
    if (!window || !window->presenter() || !window->presenter()->IsOpen()) {
        return host.Print("comments " + action + ": no video open");
    }
    auto* strip = InPlayer<AppCommentsPanel>(window);
    auto* list = InPlayer<CommentsWindow>(window);
    VRButton* button = nullptr;
    if (action == "strip") {
        // Only active buttons are searched, so a hidden switch cannot be pressed. The loop does
        // not stop at a match; the last one with the name is used.
        for (VRButton* candidate : window->gameObject()->GetComponentsInChildren<VRButton>(false)) {
            if (candidate->gameObject()->name() == "CommentsButton") button = candidate;
        }
    } else if (action == "open" || action == "add") {
        if (strip && strip->gameObject()->activeInHierarchy()) {
            button = action == "open" ? strip->showCommentsButton() : strip->addCommentButton();
        }
    } else if ((action == "next" || action == "prev") && list && list->gameObject()->activeInHierarchy()) {
        host.Print("comments " + action);
        // Pages are asked for by index, directly from the list and without a button.
        list->OnPageChanged(list->CurrentPage() + (action == "next" ? 1 : -1));
        return;
    }
    if (!button) return host.Print("comments " + action + ": not shown");
    // Printed before the press, so the command's line stands above whatever the handlers print.
    host.Print("comments " + action);
    button->OnButtonClick.Invoke();
}

void InstallCommentsDemo(DesktopHost& host) {
    auto watch = std::make_shared<CommentsWatch>();
    host.AddWatcher([watch](DesktopHost& each) { watch->Check(each); });
}

}  // namespace corvalin::host
