// The common part of the online sources' paged grids (the YouTube and Vimeo video grids and the
// YouTube playlist grid): a navigator window over a paged grid of VideoElementButton tiles with
// emulated paging (the whole list, up to 100 entries, is held and paged through), a fade over
// AnimationDuration, a loading object shown while a request runs, and a bottom row with Back and
// the video tutorial, built at the first activation.
//
// A list report (RequestResult) is taken up by TakeResult: Loading shows the loading object; the
// outcome hides it; Complete keeps the list and counts its pages (rounded up), Failed hands the
// request's text to the grid's error display. The window lives for the run and keeps its list
// across hiding and showing. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "sources/common/RequestResult.h"
#include "sources/home/VideoElementButton.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/menus/SimpleTutorialView.h"
#include "ui/navigation/IModalContainedWindow.h"
#include "ui/navigation/IWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

// The bottom row of the sources' windows under `anchor`: Back, and a Tutorial button that opens the
// video tutorial of `tutorial`. Built at once when the scene has its bottom-button assets (a bare
// test scene has none to copy).
std::unique_ptr<BottomPanel> BuildVideoTutorialRow(engine::Transform* anchor, SimpleTutorialView* tutorial);
// Closes `tutorial` when it is open and says whether it was.
bool CloseOpenTutorial(SimpleTutorialView* tutorial);

class SourceGridWindow : public AbstractPaginatedMenu<VideoElementButton>, public IWindow, public IModalContainedWindow {
public:
    using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;
    using ItemsResult = RequestResult<RemoteVideoItemDescription>;

    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";

    struct SceneValues : AbstractPaginatedMenu<VideoElementButton>::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;  // faded between pages; none: the window's own
        engine::GameObject* loadingObject = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        SimpleTutorialView* tutorialView = nullptr;
    };

    explicit SourceGridWindow(const SceneValues& values);
    SourceGridWindow(const SourceGridWindow&) = delete;

    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 0.5f; }

    void Show() override {}
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }
    // Closes the tutorial when it is open (true); else false, and Back leaves the window.
    bool TryCloseModalWindows() override;

    // The list being paged (empty before the first complete request).
    const Items& items() const { return _items; }
    bool loadingShown() const;
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void Awake() override;

protected:
    void AnimateBeforeLoad(float t) override;
    void AnimateAfterLoad(float t) override;
    bool CheckBoundaries(int id) const override;
    void Unbind(VideoElementButton* item) override;

    void SetLoadingShown(bool shown);
    // Shows entry `id` on the tile; a click runs `onClick` with the entry.
    void BindTile(VideoElementButton* item, int id,
                  std::function<void(const std::shared_ptr<RemoteVideoItemDescription>&)> onClick);
    // Takes up one report of a list request (see the header comment). A Complete report without a
    // list fails with NOTHING_TO_SHOW. A status outside the three throws
    // engine::ArgumentOutOfRangeException.
    void TakeResult(const ItemsResult& result, const std::string& failureText, const PageLoaded& onSuccess,
                    const PageFailed& onFailure);
    // Keeps the list and counts its pages.
    void KeepList(const Items& list);

    Inject<Navigation> _navigation{this};

private:
    engine::CanvasGroup* FadingGroup();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _loadingObject;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<SimpleTutorialView> _tutorialView;
    std::unique_ptr<BottomPanel> _bottomPanel;
    Items _items;
    bool _hasItems = false;
    int _totalPages = 0;
};

}  // namespace corvalin
