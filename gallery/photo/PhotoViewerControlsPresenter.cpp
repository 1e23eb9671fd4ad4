/*
 * Connects the photo viewer's controls to the viewer without either side knowing the other. The
 * constructor starts a wait whose condition is TryConnectViews itself, so the test and the binding
 * are one step. Once that step returns true the wait ends and the shared flag behind connected()
 * is set.
 */
#include "gallery/photo/PhotoViewerControlsPresenter.h"

#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/di/Container.h"
#include "gallery/photo/IAdvancedPhotoViewer.h"
#include "gallery/photo/IPhotoViewerControlsView.h"

namespace corvalin {

namespace {

// Each button is optional, so a pane may be partly filled. The listeners keep their own copy of
// the shared pointer and do not depend on the presenter.
void BindPane(const PhotoViewerControlsPane& pane, const std::shared_ptr<IAdvancedPhotoViewer>& viewer) {
    // The viewer lives for the run (the scene owns it), so the container's handle stays valid.
    if (pane.NextButton) pane.NextButton->OnButtonClick.AddListener([viewer] { viewer->ScrollForward(); });
    if (pane.PrevButton) pane.PrevButton->OnButtonClick.AddListener([viewer] { viewer->ScrollBackward(); });
    if (pane.SwitchViewModeButton) {
        pane.SwitchViewModeButton->OnButtonClick.AddListener([viewer] { viewer->ScrollViewMode(); });
    }
}

}  // namespace

PhotoViewerControlsPresenter::PhotoViewerControlsPresenter() {
    // The callback captures a copy of the shared flag instead of this, so it still writes to a
    // live bool if the presenter is destroyed before the wait ends.
    auto connected = _connected;
    auto wait = AsyncManager::WaitUntil([](const engine::TimeData&) { return TryConnectViews(); }).Then([connected] {
        *connected = true;
    });
    IPromiseExtentions::LogCatch(wait);
}

bool PhotoViewerControlsPresenter::TryConnectViews() {
    auto view = Container::GetInstance<IPhotoViewerControlsView>();
    auto viewer = Container::GetInstance<IAdvancedPhotoViewer>();
    // Both are checked before the first listener is added, so a failed try can be repeated without
    // doubling listeners. A second call after a success would bind again, and one click would then
    // scroll twice.
    if (!view || !viewer) return false;
    BindPane(view->FlatPane(), viewer);
    BindPane(view->NonFlatPane(), viewer);
    if (VRProgressBar* bar = view->AspectProgressbar()) {
        bar->OnScrollEvent.AddListener([viewer](float value) { viewer->SetAspect(value); });
    }
    return true;
}

}  // namespace corvalin
