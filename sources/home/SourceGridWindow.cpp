/*
 * Gives a source's video window its shared behaviour: the list of entries, the tiles, the fading,
 * the loading sign and the tutorial button. A result enters through TakeResult, which on success
 * stores the list through KeepList and only then reports the page as loaded. BindTile and
 * CheckBoundaries read that stored list. The two free functions at the top need only a tutorial
 * view and, for the row, an anchor, so they work without a SourceGridWindow.
 */
#include "sources/home/SourceGridWindow.h"

#include <utility>

#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "sources/common/RequestStatus.h"
#include "ui/widgets/BottomButtons.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

namespace corvalin {

std::unique_ptr<BottomPanel> BuildVideoTutorialRow(engine::Transform* anchor, SimpleTutorialView* tutorial) {
    engine::Ref<SimpleTutorialView> view(tutorial);
    BottomPanel::Infos infos{std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Tutorial, [view] {
        if (view) view->OpenVideoTutorial();
    })};
    auto panel = std::make_unique<BottomPanel>(anchor, std::move(infos), true);
    // The buttons are created here only if the container already has a BottomButtons; otherwise
    // the panel is returned without that call.
    if (Container::GetInstance<BottomButtons>()) panel->CreateButtons();
    return panel;
}

// Returns true only when a tutorial was open and has now been closed, so the caller can tell
// whether there was anything to close.
bool CloseOpenTutorial(SimpleTutorialView* tutorial) {
    if (!tutorial || !tutorial->gameObject()->activeSelf()) return false;
    tutorial->Close();
    return true;
}

SourceGridWindow::SourceGridWindow(const SceneValues& values)
    : AbstractPaginatedMenu<VideoElementButton>(values),
      _canvasGroup(values.canvasGroup),
      _loadingObject(values.loadingObject),
      _bottomPanelTransform(values.bottomPanelTransform),
      _tutorialView(values.tutorialView) {}

void SourceGridWindow::Awake() {
    if (_bottomPanelTransform) _bottomPanel = BuildVideoTutorialRow(_bottomPanelTransform.get(), _tutorialView.get());
}

bool SourceGridWindow::TryCloseModalWindows() { return CloseOpenTutorial(_tutorialView.get()); }

engine::CanvasGroup* SourceGridWindow::FadingGroup() {
    // Looks on the window's own object when the scene gave no group, and keeps what it finds.
    // While there is none, each call looks again.
    if (!_canvasGroup) _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    return _canvasGroup.get();
}

void SourceGridWindow::AnimateBeforeLoad(float t) {
    if (engine::CanvasGroup* group = FadingGroup()) group->SetAlpha(1 - t);
}

void SourceGridWindow::AnimateAfterLoad(float t) {
    if (engine::CanvasGroup* group = FadingGroup()) group->SetAlpha(t);
}

bool SourceGridWindow::loadingShown() const { return _loadingObject && _loadingObject->activeSelf(); }

void SourceGridWindow::SetLoadingShown(bool shown) {
    if (_loadingObject) _loadingObject->SetActive(shown);
}

bool SourceGridWindow::CheckBoundaries(int id) const {
    return _hasItems && id >= 0 && id < static_cast<int>(_items.size());
}

// `onClick` must hold a function, as the listener calls it without a test. The listener keeps the
// entry itself and not its index, so a click still gives the tile's own video after the list has
// been replaced.
void SourceGridWindow::BindTile(VideoElementButton* item, int id,
                                std::function<void(const std::shared_ptr<RemoteVideoItemDescription>&)> onClick) {
    if (!item || !CheckBoundaries(id)) return;
    std::shared_ptr<RemoteVideoItemDescription> entry = _items[static_cast<std::size_t>(id)];
    if (!entry) return;
    item->Init(*entry);
    item->OnButtonClick.RemoveAllListeners();
    item->OnButtonClick.AddListener([onClick = std::move(onClick), entry] { onClick(entry); });
}

void SourceGridWindow::Unbind(VideoElementButton* item) {
    if (!item) return;
    item->Unbind();
    item->OnButtonClick.RemoveAllListeners();
}

void SourceGridWindow::KeepList(const Items& list) {
    _items = list;
    _hasItems = true;
    const int count = static_cast<int>(list.size());
    // Rounds up, so a partly filled last page counts: with 9 a page, 10 entries give (10 + 8) / 9
    // = 2 pages and an empty list gives 0. PerPage() must not be 0.
    SetTotalPages((count + PerPage() - 1) / PerPage());
}

void SourceGridWindow::TakeResult(const ItemsResult& result, const std::string& failureText,
                                  const PageLoaded& onSuccess, const PageFailed& onFailure) {
    switch (result.status()) {
        // Neither callback runs while loading, so the page stays open until a later call brings a
        // final status.
        case RequestStatus::Loading: SetLoadingShown(true); return;
        case RequestStatus::Failed:
            SetLoadingShown(false);
            if (onFailure) onFailure(failureText);
            return;
        case RequestStatus::Complete:
            SetLoadingShown(false);
            // Only a missing list is a failure here; an empty one is kept and reported as success
            // with 0 pages.
            if (!result.resultList()) {
                if (onFailure) onFailure(NOTHING_TO_SHOW);
                return;
            }
            KeepList(*result.resultList());
            if (onSuccess) onSuccess();
            return;
    }
    // Reached only by a status outside the three cases, as each of them returns.
    throw engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter 'status')");
}

}  // namespace corvalin
