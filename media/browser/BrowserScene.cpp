/*
 * Builds the browser window's object tree in code, sized in the units of the page. Small helpers
 * make a placed child, a label or a button; the builders above them collect the resulting pointers
 * in a SceneValues struct and pass it to the component that will use them. A component is
 * therefore added after the children it refers to. The tab row and the bookmark entry have
 * builders of their own, and the window keeps one inactive instance of each as a template.
 */
#include "media/browser/BrowserScene.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "media/browser/BrowserInputInteraction.h"
#include "media/browser/BrowserTabsListAdapter.h"
#include "media/browser/BrowserTabsListView.h"
#include "ui/menus/TutorialOverlayBuilder.h"
#include "ui/scenes/BottomButtonsBuilder.h"

namespace corvalin {

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr float BUTTON = 0.2f;
constexpr float ROW_WIDTH = 0.9f;
constexpr float ROW_HEIGHT = 0.16f;
// Centre of a side column: half the page, a 0.15 gap and half the column, that is 0.6 beyond the
// page's edge. The tabs stand at plus this value, the bookmarks at minus.
constexpr float SIDE_X = BROWSER_PAGE_WIDTH / 2 + 0.15f + ROW_WIDTH / 2;

// Creating the object with a RectTransform is what makes the static_cast below valid. Without a
// position the child sits at its parent's anchor point.
GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at = {0, 0}) {
    GameObject* child = GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(child->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return child;
}

engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at) {
    auto* text = Child(name, parent, size, at)->AddComponent<engine::ui::Text>();
    // The font takes two thirds of the box height, so a box 0.12 high gets size 0.08.
    text->SetFontSize(size.y / 1.5f);
    return text;
}

// A square button the pointer can hit.
template <typename Button = VRButton, typename... Args>
Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 at, float size, Args&&... args) {
    GameObject* object = Child(name, parent, {size, size}, at);
    // The pointer finds a button through this collider; it matches the square and has no depth, as
    // the window is flat.
    object->AddComponent<engine::BoxCollider>()->SetSize({size, size, 0});
    return object->AddComponent<Button>(std::forward<Args>(args)...);
}

// A history arrow with its three looks.
VRButtonSwitchActivate* Arrow(const std::string& name, engine::Transform* parent, engine::Vector2 at) {
    GameObject* object = Child(name, parent, {BUTTON, BUTTON}, at);
    object->AddComponent<engine::BoxCollider>()->SetSize({BUTTON, BUTTON, 0});
    VRButtonSwitchActivate::SceneValues values;
    values.image = object->AddComponent<engine::ui::Image>();
    // The sprite names derive from the arrow's name: Back gives BackNormal, BackHover and
    // BackInactive.
    values.normalSprite = PlaceholderSprite(name + "Normal", BUTTON);
    values.hoverSprite = PlaceholderSprite(name + "Hover", BUTTON);
    values.inactiveSprite = PlaceholderSprite(name + "Inactive", BUTTON);
    return object->AddComponent<VRButtonSwitchActivate>(values);
}

// Fills the two tab fields of the window's values, so it must run before the BrowserComponent is
// created from them.
void BuildTabs(GameObject* window, BrowserComponent::SceneValues& values) {
    GameObject* tabs = Child("Tabs", window->transform(), {ROW_WIDTH, BROWSER_PAGE_HEIGHT}, {SIDE_X, 0});
    BrowserTabsListAdapter::SceneValues adapter;
    // Half a button above the column's top edge, so the buttons rest on that edge. Their centres
    // at -0.225 and 0.225 leave 0.25 between them.
    const float top = BROWSER_PAGE_HEIGHT / 2 + BUTTON / 2;
    adapter.openNewTabButton = MakeButton("NewTab", tabs->transform(), {-ROW_WIDTH / 4, top}, BUTTON);
    adapter.closeAllTabsButton = MakeButton("CloseAllTabs", tabs->transform(), {ROW_WIDTH / 4, top}, BUTTON);
    GameObject* rows = Child("Rows", tabs->transform(), {ROW_WIDTH, BROWSER_PAGE_HEIGHT});
    rows->AddComponent<engine::ui::VerticalLayoutGroup>();
    // The template hangs under Tabs and not under Rows, which keeps it out of the layout group's
    // children.
    BrowserTabsListItemView* row = BuildBrowserTabsListItem(tabs->transform());
    row->gameObject()->SetActive(false);
    values.tabsListAdapter = tabs->AddComponent<BrowserTabsListAdapter>(adapter);
    values.tabsListView = tabs->AddComponent<BrowserTabsListView>(BrowserTabsListView::SceneValues{row, rows->transform()});
}

// Unlike the tabs, the bookmarks leave nothing in the window's values: the list view holds all its
// own references.
void BuildBookmarks(GameObject* window) {
    GameObject* panel = Child("Bookmarks", window->transform(), {ROW_WIDTH, BROWSER_PAGE_HEIGHT}, {-SIDE_X, 0});
    BrowserBookmarkListView::SceneValues values;
    values.menuHolder = Child("Menu", panel->transform(), {ROW_WIDTH, BROWSER_PAGE_HEIGHT});
    values.contentHolder = Child("Content", values.menuHolder->transform(), {ROW_WIDTH, BROWSER_PAGE_HEIGHT});
    // The template's parent is the panel, so it is not among the children of Content.
    BrowserBookmarkView* entry = BuildBrowserBookmarkView(panel->transform());
    entry->gameObject()->SetActive(false);
    values.viewTemplate = entry;
    const float edge = BROWSER_PAGE_HEIGHT / 2 + BUTTON / 2;
    values.scrollUpButton = MakeButton("ScrollUp", panel->transform(), {0, edge}, BUTTON);
    values.scrollDownButton = MakeButton("ScrollDown", panel->transform(), {0, -edge}, BUTTON);
    // One step per entry; entries stand 0.3 units apart.
    values.scrollStep = 1.0f;
    // With entries 0.16 high this leaves 0.14 free between neighbours.
    values.spacing = 0.3f;
    panel->AddComponent<BrowserBookmarkListView>(values);
}

}  // namespace

BrowserTabsListItemView* BuildBrowserTabsListItem(engine::Transform* parent) {
    GameObject* row = Child("BrowserTab", parent, {ROW_WIDTH, ROW_HEIGHT});
    BrowserTabsListItemView::SceneValues values;
    row->AddComponent<engine::BoxCollider>()->SetSize({ROW_WIDTH - ROW_HEIGHT, ROW_HEIGHT, 0});
    values.enterButton = row->AddComponent<VRButton>();
    // The offset puts the picture's left edge on the row's: it is 0.256 wide and centred at
    // -0.322, so it begins at -0.45.
    values.thumbnailImage = Child("Thumbnail", row->transform(), {ROW_HEIGHT * 1.6f, ROW_HEIGHT}, {-ROW_WIDTH / 2 + ROW_HEIGHT * 0.8f, 0})
                                ->AddComponent<engine::ui::RawImage>();
    const float textX = ROW_HEIGHT * 0.8f;
    // Title and address share the row's height: the title, 0.08 high at 0.04, fills the upper
    // half, and the address lies below the middle line.
    values.titleTextElement = Label("Title", row->transform(), {ROW_WIDTH - ROW_HEIGHT * 3, ROW_HEIGHT / 2}, {textX - ROW_HEIGHT, ROW_HEIGHT / 4});
    values.urlTextElement = Label("Url", row->transform(), {ROW_WIDTH - ROW_HEIGHT * 3, ROW_HEIGHT / 3}, {textX - ROW_HEIGHT, -ROW_HEIGHT / 4});
    // Centred at 0.37 and 0.16 wide, the button ends flush with the row's right edge at 0.45.
    values.closeButton = MakeButton("Close", row->transform(), {ROW_WIDTH / 2 - ROW_HEIGHT / 2, 0}, ROW_HEIGHT);
    return row->AddComponent<BrowserTabsListItemView>(values);
}

BrowserBookmarkView* BuildBrowserBookmarkView(engine::Transform* parent) {
    GameObject* entry = Child("BrowserBookmark", parent, {ROW_WIDTH, ROW_HEIGHT});
    // Everything visible hangs under this inner object, so the view can shift the content through
    // offsetterTransform while the entry's own transform keeps its place.
    GameObject* offsetter = Child("Offsetter", entry->transform(), {ROW_WIDTH, ROW_HEIGHT});
    BrowserBookmarkView::SceneValues values;
    values.offsetterTransform = offsetter->transform();
    values.thumbImg = Child("Thumbnail", offsetter->transform(), {ROW_HEIGHT * 1.6f, ROW_HEIGHT}, {-ROW_WIDTH / 2 + ROW_HEIGHT * 0.8f, 0})
                          ->AddComponent<engine::ui::RawImage>();
    // The text is 0.58 wide around 0.128, so it runs from -0.162 to 0.418 and starts 0.032 after
    // the thumbnail.
    values.titleText = Label("Title", offsetter->transform(), {ROW_WIDTH - ROW_HEIGHT * 2, ROW_HEIGHT / 2}, {ROW_HEIGHT * 0.8f, ROW_HEIGHT / 4});
    values.urlText = Label("Url", offsetter->transform(), {ROW_WIDTH - ROW_HEIGHT * 2, ROW_HEIGHT / 3}, {ROW_HEIGHT * 0.8f, -ROW_HEIGHT / 4});
    // Collider and button are on the offsetter, so the area that can be hit moves with the
    // content.
    offsetter->AddComponent<engine::BoxCollider>()->SetSize({ROW_WIDTH, ROW_HEIGHT, 0});
    values.navButton = offsetter->AddComponent<VRButton>();
    return entry->AddComponent<BrowserBookmarkView>(values);
}

// Returns the finished window still inactive; the caller has to activate it.
BrowserComponent* BuildBrowserWindow(engine::Transform* parent) {
    GameObject* window = Child(BROWSER_WINDOW, parent, {BROWSER_PAGE_WIDTH, BROWSER_PAGE_HEIGHT});
    // Switched off before any component is added, since enabling BrowserComponent makes its
    // presenter, which must not happen while the tree is half built.
    window->SetActive(false);
    BrowserComponent::SceneValues values;

    GameObject* page = Child("Page", window->transform(), {BROWSER_PAGE_WIDTH, BROWSER_PAGE_HEIGHT});
    values.pictureImage = page->AddComponent<engine::ui::RawImage>();
    page->AddComponent<engine::BoxCollider>()->SetSize({BROWSER_PAGE_WIDTH, BROWSER_PAGE_HEIGHT, 0});
    values.loadingPlane = Child("LoadingPlane", window->transform(), {BROWSER_PAGE_WIDTH, BROWSER_PAGE_HEIGHT});
    values.loadingPlane->AddComponent<engine::ui::Image>();
    // Hidden until an opening asks for the loading plane.
    values.loadingPlane->SetActive(false);

    const float top = BROWSER_PAGE_HEIGHT / 2;
    // The arrows span 0 to 0.2 and 0.25 to 0.45 from the page's left edge, with their lower edges
    // 0.1 above the page.
    values.backBotton = Arrow("Back", window->transform(), {-BROWSER_PAGE_WIDTH / 2 + BUTTON / 2, top + BUTTON});
    values.forwardBotton = Arrow("Forward", window->transform(), {-BROWSER_PAGE_WIDTH / 2 + BUTTON * 1.75f, top + BUTTON});
    // Taking five button widths off the page leaves 0.5 free on each side, which clears the
    // arrows. The title stands above the address: 0.24 to 0.36 over the page against 0.1 to 0.2.
    values.title = Label("Title", window->transform(), {BROWSER_PAGE_WIDTH - BUTTON * 5, BUTTON * 0.6f}, {0, top + BUTTON * 1.5f});
    values.url = Label("Url", window->transform(), {BROWSER_PAGE_WIDTH - BUTTON * 5, BUTTON * 0.5f}, {0, top + BUTTON * 0.75f});
    // The address label doubles as the address button, so it needs a collider of its own size.
    values.url->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({BROWSER_PAGE_WIDTH - BUTTON * 5, BUTTON * 0.5f, 0});
    values.urlButton = values.url->gameObject()->AddComponent<VRButton>();
    // The width set here matters beyond looks: the window takes the bar's laid-out width as its
    // full length.
    GameObject* progress = Child("Progress", window->transform(), {BROWSER_PAGE_WIDTH, 0.02f}, {0, top + 0.02f});
    values.progressImage = progress->AddComponent<engine::ui::Image>();
    // Made transparent rather than inactive, so the bar exists but shows nothing before a page
    // loads.
    values.progressImage->SetAlpha(0);

    BuildTabs(window, values);
    BuildBookmarks(window);
    // A point without size, 0.5 below the page, under which the bottom row is placed.
    values.bottomPanelTransform = Child("BottomPanel", window->transform(), {0, 0}, {0, -top - 0.5f})->transform();
    values.tutorialView = TutorialOverlayBuilder::Build(window->transform(), BROWSER_PAGE_HEIGHT,
                                                        {TutorialType::Navigate, TutorialType::Search, TutorialType::Keyboard});

    // The values are handed over here, so every field has to be filled by now.
    auto* browser = window->AddComponent<BrowserComponent>(values);
    // This goes on the page object because that one carries the collider for the page surface, and
    // it comes last because it needs the finished browser pointer.
    page->AddComponent<BrowserInputInteraction>(browser);
    return browser;
}

}  // namespace corvalin
