/*
 * Lays out the online sources' grid windows in code. MakeFrame builds the parts shared by every
 * window, sized from the column and row counts, and hands them on in a Frame. A builder then
 * copies the Frame into the window's SceneValues, adds headers on the video grids, obtains a
 * bridge, and adds the window component last, because that component is constructed from the
 * finished values. The Youku windows are also connected to the page dots through WirePages.
 */
#include "sources/home/SourceGridsScene.h"

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sources/home/HomeScene.h"
#include "sources/vimeo/VimeoAppPanel.h"
#include "sources/youku/YoukuAppPanel.h"
#include "sources/youku/YoukuAppPlaylistsPanel.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "sources/youtube/YoutubeAppPlaylistsPanel.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/menus/TutorialOverlayBuilder.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float SPACING = 0.1f;
constexpr float BUTTON_SIZE = 0.5f;

// What every grid window has; the builders below add the window's own pieces.
struct Frame {
    GameObject* window;
    GameObject* tiles;
    engine::CanvasGroup* group;
    VRPages* pages;
    // A pattern to copy, hung beside the tiles rather than under them, so the grid layout does not
    // place it.
    VideoElementButton* itemTemplate;
    GameObject* loading;
    ErrorHandlingSettings errors;
    engine::Transform* bottom;
    SimpleTutorialView* tutorial;
    float top;    // the tiles' upper edge
    float right;  // the tiles' right edge
};

Frame MakeFrame(engine::Transform* root, const char* name, int columns, int rows) {
    GameObject* window = HomeRect(name, root, {0, 0}, {0, 0, SOURCE_GRID_DISTANCE});
    window->SetActive(false);
    // n tiles have n - 1 gaps between them. With tiles 1.2 wide and 0.8 high, 3 x 3 gives 3 * 1.2
    // + 2 * 0.1 = 3.8 by 3 * 0.8 + 2 * 0.1 = 2.6, and 4 x 4 gives 5.1 by 3.5.
    const Vector2 size(columns * VIDEO_TILE_WIDTH + (columns - 1) * SPACING,
                       rows * VIDEO_TILE_HEIGHT + (rows - 1) * SPACING);
    GameObject* tiles = HomeRect(SOURCE_GRID_TILES, window->transform(), size);
    auto* grid = tiles->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize({VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT});
    grid->SetSpacing({SPACING, SPACING});
    // Columns are fixed and the rows follow from the number of tiles, so a short page fills from
    // the top edge down.
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    Frame frame{};
    frame.window = window;
    frame.tiles = tiles;
    frame.group = tiles->AddComponent<engine::CanvasGroup>();
    frame.top = size.y / 2;
    frame.right = size.x / 2;
    // The tiles are centred on the window's origin, so their lower edge is at -frame.top; the dots
    // lie 0.3 below it, at y -1.6 for three rows and -2.05 for four.
    frame.pages = PageDotsBuilder::Build(window->transform(), 3, size.x, -frame.top - 0.3f);
    frame.itemTemplate = BuildVideoTile(window->transform());
    frame.itemTemplate->gameObject()->SetActive(false);
    // The window stands at positive z from the root, so z -0.05 brings this text, and the error
    // display below, slightly nearer to the viewer than the tiles.
    frame.loading = HomeLabel(SOURCE_GRID_LOADING, window->transform(), {2, 0.2f}, {0, 0, -0.05f}, "Loading...")->gameObject();
    frame.loading->SetActive(false);
    GameObject* error = HomeRect(GRID_ERROR, window->transform(), {size.x, 0.3f}, {0, 0, -0.05f});
    error->SetActive(false);
    frame.errors.ErrorDataHolder = error;
    frame.errors.ErrorText = HomeLabel("ErrorText", error->transform(), {size.x, 0.2f}, Vector3::zero());
    frame.bottom = HomeRect("BottomPanel", window->transform(), {0, 0}, {0, -frame.top - 1.0f, 0})->transform();
    frame.tutorial = TutorialOverlayBuilder::Build(
        window->transform(), 2 * frame.right,
        {TutorialType::Navigate, TutorialType::LockVideo, TutorialType::ControlPlayer, TutorialType::Spherical,
         TutorialType::SwitchMode, TutorialType::Keyboard});
    return frame;
}

// The headers above the tiles: the title alone, or the title with ":" and the keyword; and the
// search button up to the right.
KeywordSearch::SceneValues Headers(const Frame& frame) {
    KeywordSearch::SceneValues search;
    engine::Transform* window = frame.window->transform();
    // Both headers share this height (1.3 + 0.3 = 1.6 for three rows) and the same place, so only
    // one may be active at a time; the filtered one starts hidden.
    const float y = frame.top + 0.3f;
    GameObject* unfiltered = HomeRect("UnfilteredHeader", window, {2 * frame.right, 0.3f}, {0, y, 0});
    search.unfilteredHeaderObject = unfiltered;
    search.titleText = HomeLabel("Title", unfiltered->transform(), {2 * frame.right, 0.25f}, Vector3::zero());
    GameObject* filtered = HomeRect("FilteredHeader", window, {2 * frame.right, 0.3f}, {0, y, 0});
    filtered->SetActive(false);
    search.filteredHeaderObject = filtered;
    // Title and keyword take half the width each: on a 3.8 wide grid both labels are 1.9 wide,
    // centred at x -0.95 and 0.95.
    search.titleTextFiltered = HomeLabel("TitleFiltered", filtered->transform(), {frame.right, 0.25f}, {-frame.right / 2, 0, 0});
    search.filterText = HomeLabel("Keyword", filtered->transform(), {frame.right, 0.25f}, {frame.right / 2, 0, 0});
    // Half the button's size is taken off so that its right edge lines up with the tiles': x 1.9 -
    // 0.25 = 1.65, y 1.6 + 0.4 = 2.0.
    GameObject* button = HomeRect(SOURCE_GRID_SEARCH, window, {BUTTON_SIZE, BUTTON_SIZE}, {frame.right - BUTTON_SIZE / 2, y + 0.4f, 0});
    button->AddComponent<engine::BoxCollider>()->SetSize({BUTTON_SIZE, BUTTON_SIZE, 0.05f});
    button->AddComponent<engine::ui::Image>();
    search.searchButtons = {button->AddComponent<VRButton>()};
    return search;
}

// Works for any SceneValues with these field names, so the YouTube and Vimeo windows share it;
// search, kind and bridge are left to the caller.
template <typename TValues>
void FillGrid(const Frame& frame, TValues& values) {
    values.holder = frame.tiles;
    values.pages = frame.pages;
    values.errorHandlingSettings = frame.errors;
    values.itemTemplate = frame.itemTemplate;
    values.canvasGroup = frame.group;
    values.loadingObject = frame.loading;
    values.bottomPanelTransform = frame.bottom;
    values.tutorialView = frame.tutorial;
}

// The Youku values name two parts differently: contentPanel takes the tiles' transform instead of
// their object, and loadingText takes the loading object. The canvas group and error display are
// not passed on.
template <typename TValues>
void FillYouku(const Frame& frame, TValues& values) {
    values.contentPanel = frame.tiles->transform();
    values.itemTemplate = frame.itemTemplate;
    values.pages = frame.pages;
    values.loadingText = frame.loading;
    values.bottomPanelTransform = frame.bottom;
    values.tutorialView = frame.tutorial;
}

// The dots' page reports go to the window's page entry.
template <typename TWindow>
TWindow* WirePages(const Frame& frame, TWindow* window, void (TWindow::*entry)(int)) {
    // The dots keep the listener, so it holds a Ref and not the bare pointer: once the window is
    // destroyed the check fails and a page report does nothing.
    engine::Ref<TWindow> self(window);
    frame.pages->OnPageChanged.AddPersistentListener([self, entry](int page) {
        if (self) (self.get()->*entry)(page);
    });
    return window;
}

// Adds the request component in either case, and before the bridge, so a caller may look it up on
// the window right after this call. A given bridge is returned as it is and no second one is
// added.
template <typename TBridge, typename TRequests>
TBridge* OwnBridge(const Frame& frame, TBridge* given) {
    frame.window->AddComponent<TRequests>();
    return given ? given : frame.window->template AddComponent<TBridge>();
}

}  // namespace

YoutubeAppPanel* BuildYoutubeAppPanel(engine::Transform* root, const char* name, YoutubeAppKind kind,
                                      YoutubeAPIBridge* bridge) {
    // Three by three matches the nine entries of SourceVideoGrid::PerPage; change both together.
    Frame frame = MakeFrame(root, name, 3, 3);
    YoutubeAppPanel::SceneValues values;
    FillGrid(frame, values);
    values.search = Headers(frame);
    values.appKind = kind;
    // Must run before the GetComponent below, since OwnBridge is what puts YoutubeRequests on the
    // window.
    values.apiBridge = OwnBridge<YoutubeAPIBridge, YoutubeRequests>(frame, bridge);
    values.requests = frame.window->GetComponent<YoutubeRequests>();
    return frame.window->AddComponent<YoutubeAppPanel>(values);
}

YoutubeAppPlaylistsPanel* BuildYoutubeAppPlaylistsPanel(engine::Transform* root, const char* name, YoutubeAppKind kind,
                                                        YoutubeAPIBridge* bridge) {
    // Headers is not called here, so a playlist grid gets no search button.
    Frame frame = MakeFrame(root, name, 4, 4);
    YoutubeAppPlaylistsPanel::SceneValues values;
    FillGrid(frame, values);
    values.appKind = kind;
    values.apiBridge = OwnBridge<YoutubeAPIBridge, YoutubeRequests>(frame, bridge);
    return frame.window->AddComponent<YoutubeAppPlaylistsPanel>(values);
}

VimeoAppPanel* BuildVimeoAppPanel(engine::Transform* root, const char* name, VimeoApiBridge* bridge) {
    Frame frame = MakeFrame(root, name, 3, 3);
    VimeoAppPanel::SceneValues values;
    FillGrid(frame, values);
    values.search = Headers(frame);
    values.apiBridge = bridge ? bridge : frame.window->AddComponent<VimeoApiBridge>();
    return frame.window->AddComponent<VimeoAppPanel>(values);
}

YoukuAppPanel* BuildYoukuAppPanel(engine::Transform* root, const char* name, YoukuAppKind kind, YoukuApiBridge* bridge) {
    Frame frame = MakeFrame(root, name, 3, 3);
    YoukuAppPanel::SceneValues values;
    FillYouku(frame, values);
    values.search = Headers(frame);
    values.appKind = kind;
    values.youkuApiBridge = OwnBridge<YoukuApiBridge, YoukuRequests>(frame, bridge);
    values.youkuRequests = frame.window->GetComponent<YoukuRequests>();
    // The window has to exist before the dots can be wired to it; each page report then calls
    // RefreshVideoList with the page.
    return WirePages(frame, frame.window->AddComponent<YoukuAppPanel>(values), &YoukuAppPanel::RefreshVideoList);
}

YoukuAppPlaylistsPanel* BuildYoukuAppPlaylistsPanel(engine::Transform* root, const char* name, YoukuAppKind kind,
                                                    YoukuApiBridge* bridge) {
    Frame frame = MakeFrame(root, name, 4, 4);
    YoukuAppPlaylistsPanel::SceneValues values;
    FillYouku(frame, values);
    values.appKind = kind;
    // Shown until the first list arrives.
    frame.loading->SetActive(true);
    values.youkuApiBridge = OwnBridge<YoukuApiBridge, YoukuRequests>(frame, bridge);
    return WirePages(frame, frame.window->AddComponent<YoukuAppPlaylistsPanel>(values),
                     &YoukuAppPlaylistsPanel::RefreshPlaylists);
}

// No call passes a bridge, so each window gets its own. The order is not sorted by kind: Youku's
// 3D video list comes before its 360 one, YouTube's after.
void BuildSourceGridWindows(engine::Transform* root) {
    BuildYoukuAppPanel(root, "YoukuApps2D", YoukuAppKind::YoukuApp);
    BuildYoukuAppPlaylistsPanel(root, "YoukuAppsPlaylists360", YoukuAppKind::YoukuApp360);
    BuildYoukuAppPlaylistsPanel(root, "YoukuAppsPlaylists3D", YoukuAppKind::YoukuApp3D);
    BuildYoukuAppPanel(root, "YoukuAppsVideoList3D", YoukuAppKind::YoukuApp3D);
    BuildYoukuAppPanel(root, "YoukuAppsVideoList360", YoukuAppKind::YoukuApp360);
    BuildYoutubeAppPanel(root, "YoutubeApps2D", YoutubeAppKind::YoutubeApp);
    BuildYoutubeAppPlaylistsPanel(root, "YoutubeAppsPlaylists360", YoutubeAppKind::YoutubeApp360);
    BuildYoutubeAppPanel(root, "YoutubeAppsVideoList360", YoutubeAppKind::YoutubeApp360);
    BuildYoutubeAppPlaylistsPanel(root, "YoutubeAppsPlaylists3D", YoutubeAppKind::YoutubeApp3D);
    BuildYoutubeAppPanel(root, "YoutubeAppsVideoList3D", YoutubeAppKind::YoutubeApp3D);
    BuildYoutubeAppPlaylistsPanel(root, "YoutubeAppsPlaylistsEditorsChoice", YoutubeAppKind::YoutubeEditorsChoice);
    BuildYoutubeAppPanel(root, "YoutubeAppsVideoListEditorChoice", YoutubeAppKind::YoutubeEditorsChoice);
    BuildVimeoAppPanel(root, "VimeoApp");
}

}  // namespace corvalin
