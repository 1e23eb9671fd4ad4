// The common part of the Youku grids (the video grid YoukuAppPanel and the playlist grid
// YoukuAppPlaylistsPanel), which run on their own tile pool and the page dots (VRPages) rather than
// on the paged-grid base: the dots report a page (when they are enabled, that is each time the
// window is shown, and at every page change) and the window's page entry asks for the whole list
// again (up to 100 entries) and shows that page's part.
//
// At a page change the shown tiles leave the shown list at once and go back to the pool 0.4 s later
// (visible until then); when the list arrives, PopulateLayout counts the dots' pages (rounded up),
// gives back any tile still shown, hides the loading text and adds the page's tiles. Requests are
// not cancelled: when page changes overlap, each completion replaces the tiles shown at that moment,
// so the last completion wins and no tile is shown twice. A page below 0 (the dots report -1 when
// they have no pages) shows page 0's entries. The pool (2 pages of copies at first, one more at a
// time) lives under the content panel. The bottom row (Back, Tutorial) is built at the first
// activation. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "sources/home/VideoElementButton.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/menus/SimpleTutorialView.h"
#include "ui/menus/TemplatePool.h"
#include "ui/navigation/IModalContainedWindow.h"
#include "ui/navigation/IWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class YoukuGridWindow : public InjectedBehaviour, public IWindow, public IModalContainedWindow {
public:
    using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;

    // How long a tile of the previous page stays before it goes back to the pool.
    static constexpr float HIDE_DELAY = 0.4f;

    struct SceneValues {
        engine::Transform* contentPanel = nullptr;  // parent of the tiles
        VideoElementButton* itemTemplate = nullptr;
        int perPage = 0;  // 0: the window's own
        VRPages* pages = nullptr;
        engine::GameObject* loadingText = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        SimpleTutorialView* tutorialView = nullptr;
    };

    YoukuGridWindow(const SceneValues& values, int defaultPerPage);
    YoukuGridWindow(const YoukuGridWindow&) = delete;

    void Show() override {}
    void Hide() override {}
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }
    bool TryCloseModalWindows() override;

    int perPage() const { return _perPage; }
    VRPages* pages() const { return _pages.get(); }
    const std::vector<engine::Ref<VideoElementButton>>& currentActiveItems() const { return _currentActiveItems; }
    // The page the last PopulateLayout showed (-1 before the first).
    int shownPage() const { return _shownPage; }
    // How many lists PopulateLayout has shown.
    int populatedCount() const { return _populatedCount; }
    bool loadingShown() const;
    const TemplatePool<VideoElementButton>* pool() const { return _templatesPool.get(); }

    void Awake() override;

protected:
    void InitPool();
    // Takes every shown tile off the shown list; each goes back to the pool HIDE_DELAY later.
    void RemoveActiveItems();
    void SetLoadingShown(bool shown);
    // Counts the dots' pages for `list` and shows page `page` of it (see the header comment).
    void ShowList(const Items& list, int page);
    // Binds one entry on a tile taken from the pool; the window wires the click.
    virtual void AddTile(VideoElementButton& tile, const std::shared_ptr<RemoteVideoItemDescription>& entry) = 0;

    Inject<Navigation> _navigation{this};

private:
    void PopulateLayout(const Items& list, int page);

    engine::Ref<engine::Transform> _contentPanel;
    engine::Ref<VideoElementButton> _itemTemplate;
    int _perPage;
    engine::Ref<VRPages> _pages;
    engine::Ref<engine::GameObject> _loadingText;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<SimpleTutorialView> _tutorialView;
    std::unique_ptr<BottomPanel> _bottomPanel;
    std::unique_ptr<TemplatePool<VideoElementButton>> _templatesPool;
    std::vector<engine::Ref<VideoElementButton>> _currentActiveItems;
    int _shownPage = -1;
    int _populatedCount = 0;
};

}  // namespace corvalin
