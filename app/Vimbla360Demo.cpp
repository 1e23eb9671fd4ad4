/*
 * Turns what happens in the 360 view into printed lines and drives that view from script commands.
 * A watcher polls for the view, hooks its callbacks the first time it finds one, then compares the
 * popups and the comments window with what it remembered from the last look. Slides, landed tiles
 * and bound points are printed from the callbacks instead, at the moment the view reports them.
 * The commands act on the view directly and print only what they had to refuse; their effects
 * appear through the watcher and the callbacks.
 */
#include "app/Vimbla360Demo.h"

#include <map>
#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "engine/ui/Text.h"
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/CommentPoint.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/SlideTransitionSphere.h"
#include "gallery/vimbla/Vimbla360PhotoView.h"
#include "gallery/vimbla/VimblaComments.h"
#include "gallery/vimbla/VimblaUserInfo.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

struct Vimbla360Watch {
    bool hooked = false;
    // Compared with the window's state at each look, so the first settled state other than -1
    // counts as a change and prints.
    int commentsState = -1;
    // A marker met for the first time is entered as false: one that is already open prints as
    // opened, a closed one prints nothing.
    std::map<const CommentPoint*, bool> shown;
};

Navigation* NavigationOf() { return Container::GetInstance<Navigation>().get(); }

// Null while navigation or its viewer window is not there yet, so callers test the result at each
// use.
Vimbla360PhotoView* ViewOf() {
    Navigation* navigation = NavigationOf();
    return navigation ? navigation->VimblaViewerWindowField.get() : nullptr;
}

// Slides are numbered from 1. Number 0 means the slide was not found in the port; without a port
// the line has an empty title and "slide 0/0".
std::string SlideLine(const Vimbla360PhotoView& view) {
    const auto& port = view.portInfo();
    const auto& slide = view.slide();
    int number = 0;
    int count = 0;
    if (port && port->Slides()) {
        count = static_cast<int>(port->Slides()->size());
        for (int i = 0; i < count; ++i) {
            if ((*port->Slides())[static_cast<std::size_t>(i)] == slide) number = i + 1;
        }
    }
    const std::size_t points = slide && slide->Points() && slide->Points()->Comments() ? slide->Points()->Comments()->size() : 0;
    // One cell that is not the slide's own 1 x 1 grid shows the preview.
    const auto& grid = slide ? slide->GridInfo() : nullptr;
    // A 1 x 1 view of a slide whose grid is 8 x 4, or that has no grid, is a preview. A 1 x 1 view
    // of a 1 x 1 grid is already the full picture and counts as tiles.
    const bool preview = view.countX() * view.countY() == 1 && !(grid && grid->CountX() == 1 && grid->CountY() == 1);
    return "360 view: " + (port ? port->Title() : std::string()) + ", slide " + std::to_string(number) + "/" +
           std::to_string(count) + ", " + std::to_string(view.countX()) + "x" + std::to_string(view.countY()) +
           (preview ? " preview" : " tiles") + ", " +
           std::to_string(view.transitions().size()) + " links, " + std::to_string(points) + " points";
}

// The callbacks hold plain pointers, so the host and the view must both live as long as a callback
// can run.
void Hook(DesktopHost& host, Vimbla360PhotoView& view) {
    DesktopHost* h = &host;
    Vimbla360PhotoView* v = &view;
    view.onSlideShown = [h, v] { h->Print(SlideLine(*v)); };
    view.onTileLanded = [h, v](int t) {
        const int size = v->countX() * v->countY();
        // Tiles count backwards from the last cell. In an 8 x 4 view tile 0 is segment 31, row 3,
        // column 7; tile 10 is segment 21, row 2, column 5; tile 31 is row 0, column 0.
        const int segment = size - 1 - t;
        h->Print("360 view: tile " + std::to_string(t) + " on row " + std::to_string(segment / v->countX()) + ", column " +
                 std::to_string(segment % v->countX()));
    };
    view.onPointsBound = [h, v] { h->Print("360 view: " + std::to_string(v->commentPoints().size()) + " comment points bound"); };
}

void PrintComments(DesktopHost& host, VimblaComments& window) {
    if (window.CurrentState() == PaginatedMenuBase::Error) {
        const auto& display = window.errorHandlingSettings();
        host.Print("VimblaCommentsWindow error: " + (display.ErrorText ? display.ErrorText->text() : std::string()));
        return;
    }
    std::string rows;
    window.RefreshActiveItems([&](VimblaCommentItem& item) {
        rows += (rows.empty() ? "" : " | ") + item.nameText()->text() + ": " + item.commentText()->text();
    });
    host.Print("VimblaCommentsWindow " + std::to_string(window.CurrentPage() + 1) + "/" +
               std::to_string(window.TotalPages()) + ": " + engine::Clip(rows));
}

}  // namespace

void InstallVimbla360Demo(DesktopHost& host) {
    auto watch = std::make_shared<Vimbla360Watch>();
    host.AddWatcher([watch](DesktopHost& h) {
        Vimbla360PhotoView* view = ViewOf();
        if (!view) return;
        if (!watch->hooked) {
            Hook(h, *view);
            watch->hooked = true;
        }
        for (CommentPoint* marker : view->commentPoints()) {
            // A reference into the map, so assigning it below also stores the state for the next
            // look.
            bool& was = watch->shown[marker];
            if (marker->isShown() == was) continue;
            was = marker->isShown();
            const auto& point = marker->pair().first;
            h.Print("360 view: popup of point " + (point ? point->Id() : std::string()) + (was ? " opened (" : " closed (") +
                    marker->countText()->text() + ")");
        }
        VimblaComments* comments = NavigationOf()->VimblaCommentsWindowField.get();
        if (!comments) return;
        const int state = comments->CurrentState();
        // Its pages load at once (the comments are all at hand): print on arriving at a shown page.
        const bool settled = state == PaginatedMenuBase::Ready || state == PaginatedMenuBase::Error;
        // The state is stored at every look, settled or not, so leaving a settled state and
        // returning to it prints the rows again.
        if (settled && state != watch->commentsState) {
            PrintComments(h, *comments);
        }
        watch->commentsState = state;
    });
}

void RunVimbla360Command(DesktopHost& host, const std::string& action, int entry) {
    Vimbla360PhotoView* view = ViewOf();
    if (!view) {
        host.Print("vimbla: the 360 view is not up yet");
        return;
    }
    // Entry 0 wraps to a huge index here, harmless because both uses test entry < 1 first. With
    // two links, entry 2 gives index 1 and passes; entry 3 gives index 2 and is refused.
    const auto index = static_cast<std::size_t>(entry - 1);
    if (action == "link") {
        if (entry < 1 || index >= view->transitions().size()) {
            host.Print("vimbla: no link " + std::to_string(entry) + " on the slide");
            return;
        }
        view->transitions()[index]->Click();
    } else if (action == "point") {
        if (entry < 1 || index >= view->commentPoints().size()) {
            host.Print("vimbla: no comment point " + std::to_string(entry) + " on the slide");
            return;
        }
        // The gaze can rest on one marker at a time, so focus is taken from the others first. The
        // loop includes the target: naming the same point twice gives it a focus loss and then a
        // new focus.
        for (CommentPoint* marker : view->commentPoints()) {
            if (marker->focusable()->IsFocus()) marker->focusable()->FocusOut();
        }
        view->commentPoints()[index]->focusable()->FocusIn();
    } else if (action == "expand") {
        for (CommentPoint* marker : view->commentPoints()) {
            // The first open popup in marker order is used. One marked as closed by lost focus is
            // passed over even if it still reports itself shown.
            if (!marker->isShown() || marker->closedByFocusLost()) continue;
            // The comments window opens where the user looks: the gaze leaves the marker.
            marker->focusable()->FocusOut();
            marker->expandButton()->InvokeClick();
            return;
        }
        host.Print("vimbla: no popup is open");
    }
}

}  // namespace corvalin::host
