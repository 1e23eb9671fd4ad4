/*
 * Builds the object trees of the deck screens from the inside out: cards go into a page, the page
 * becomes the template of a pages menu, and that menu sits in the deck window or in a deck card,
 * which is itself the template of the ring of decks. Each builder creates the children first,
 * collects pointers to them in a SceneValues struct and adds the owning component last. Cards,
 * pages, menus, the window and the panel are left inactive, so other code has to activate them, as
 * DecksPanel does with its menu.
 */
#include "sources/decks/DecksScene.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sources/decks/ResourceOverlayView.h"
#include "sources/home/HomeScene.h"
#include "ui/scenes/MainWindowBuilder.h"
#include "ui/menus/PageDotsBuilder.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Width and height of one grid cell and the gap between cells. Page sizes follow from these, and
// with them the deck card's size and the places of the page dots.
constexpr float CARD_WIDTH = 1.2f;
constexpr float CARD_HEIGHT = 0.8f;
constexpr float SPACING = 0.1f;
// The deck window's pages stand this far ahead of the window's own position.
constexpr float WINDOW_PAGE_DISTANCE = 8.0f;

// Adds an active flag to HomeRect, so that cards and pages can be created hidden.
GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition = Vector3::zero(),
                 bool active = true) {
    GameObject* object = HomeRect(name, parent, size, localPosition);
    object->SetActive(active);
    return object;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    return HomeLabel(name, parent, size, localPosition);
}

void Collider(GameObject* object, Vector2 size) { object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f}); }

// There is one gap fewer than there are cells in each direction, so both counts must be at least
// 1. For 3 x 3 the width is 3 * 1.2 + 2 * 0.1 = 3.8 and the height 3 * 0.8 + 2 * 0.1 = 2.6.
Vector2 PageSize(int rows, int columns) {
    return {columns * CARD_WIDTH + (columns - 1) * SPACING, rows * CARD_HEIGHT + (rows - 1) * SPACING};
}

}  // namespace

ResourceView* BuildResourceCard(engine::Transform* parent, bool big, const char* name) {
    // A big card also covers the gap between its two cells: 2 * 0.8 + 0.1 = 1.7 high, so it lines
    // up with two small cards stacked beside it.
    const Vector2 size(CARD_WIDTH, big ? 2 * CARD_HEIGHT + SPACING : CARD_HEIGHT);
    GameObject* card = Rect(name, parent, size, Vector3::zero(), false);
    Collider(card, size);
    ResourceView::SceneValues values;
    // Parts are placed as shares of the card's height, so one layout serves both sizes. On a small
    // card the picture is 0.48 high and centred at 0.12, spanning -0.12 to 0.36; the title at -0.2
    // and the two counters at -0.32 lie below it.
    values.picture = Rect("Picture", card->transform(), {size.x, size.y * 0.6f}, {0, size.y * 0.15f, 0})
                         ->AddComponent<engine::ui::RawImage>();
    values.title = Label("Title", card->transform(), {size.x, 0.1f}, {0, -size.y * 0.25f, 0});
    values.duration = Label("Duration", card->transform(), {0.3f, 0.08f}, {size.x * 0.35f, -size.y * 0.4f, 0});
    values.viewCount = Label("ViewCount", card->transform(), {0.3f, 0.08f}, {-size.x * 0.35f, -size.y * 0.4f, 0});
    // Centred on the picture and 0.01 nearer the viewer than the card. Both colliders are equally
    // deep, so this small step puts the button's front face before the card's.
    GameObject* button = Rect("PlayButton", card->transform(), {0.3f, 0.3f}, {0, size.y * 0.15f, -0.01f});
    Collider(button, {0.3f, 0.3f});
    values.playButton = button->AddComponent<ConditionalButton>(button->AddComponent<engine::ui::Image>(), nullptr);
    // The overlay strip: closed 0.2 below the card's top, opened by the pointer.
    GameObject* overlay = Rect("Overlay", card->transform(), {size.x, size.y}, {0, 0, -0.005f});
    // The cast relies on Rect giving its objects a RectTransform. The top offset has to be set
    // before the overlay view wakes, because its Awake reads the offset as the distance to slide.
    auto* rect = static_cast<engine::RectTransform*>(overlay->transform());
    rect->SetOffsetMax({rect->offsetMax().x, rect->offsetMax().y - 0.2f});
    overlay->AddComponent<ResourceOverlayView>();
    return card->AddComponent<ResourceView>(values);
}

ResourcesPageView* BuildResourcesPage(engine::Transform* parent, int rows, int columns, int smallCards, int bigCards,
                                      const char* name) {
    GameObject* page = Rect(name, parent, PageSize(rows, columns), Vector3::zero(), false);
    ResourcesPageView::SceneValues values;
    values.rows = rows;
    values.columns = columns;
    values.canvasGroup = page->AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < smallCards; ++i) {
        // The temporary string lives until the whole statement ends, so the name pointer stays
        // valid during the call.
        values.smallViews.push_back(BuildResourceCard(page->transform(), false, ("Small" + std::to_string(i)).c_str()));
    }
    for (int i = 0; i < bigCards; ++i) {
        values.bigViews.push_back(BuildResourceCard(page->transform(), true, ("Big" + std::to_string(i)).c_str()));
    }
    return page->AddComponent<ResourcesPageView>(values);
}

ResourcesWindow* BuildResourcesWindow(engine::Transform* parent) {
    GameObject* window = GameObject::Create(RESOURCES_WINDOW, parent);
    window->SetActive(false);
    GameObject* holder = GameObject::Create("Pages", window->transform());
    // The two kinds of card are a stock to choose from, not one layout: a page of 9 cells is
    // filled by 2 big and 5 small cards, or by 1 big and 7 small ones, hence 7 and 2.
    ResourcesPageView* pageTemplate = BuildResourcesPage(window->transform(), 3, 3, 7, 2, "PageTemplate");
    // Only the template moves ahead; the holder stays at the window's origin. The dots get the
    // same distance, so they lie in the plane of the page.
    pageTemplate->transform()->SetLocalPosition({0, 0, WINDOW_PAGE_DISTANCE});
    ResourcesPagesMenu::SceneValues menu;
    menu.viewTemplate = pageTemplate;
    menu.holder = holder;
    GameObject* menuObject = GameObject::Create("Menu", window->transform());
    menuObject->SetActive(false);
    ResourcesWindow::SceneValues values;
    values.menu = menuObject->AddComponent<ResourcesPagesMenu>(menu);
    const Vector2 size = PageSize(3, 3);
    GameObject* dotsAnchor = GameObject::Create("Dots", window->transform());
    dotsAnchor->transform()->SetLocalPosition({0, 0, WINDOW_PAGE_DISTANCE});
    // The dots are as wide as the page and 0.3 below its lower edge: -2.6 / 2 - 0.3 = -1.6.
    values.vrPages = PageDotsBuilder::Build(dotsAnchor->transform(), 5, size.x, -size.y / 2 - 0.3f);
    GameObject* bottom = GameObject::Create("BottomPanel", window->transform());
    // Lower than the dots and 3 units nearer than the pages, at a depth of 5.
    bottom->transform()->SetLocalPosition({0, -2, WINDOW_PAGE_DISTANCE - 3});
    values.bottomPanelTransform = bottom->transform();
    return window->AddComponent<ResourcesWindow>(values);
}

DecksPanel* BuildDecksPanel(engine::Transform* parent, std::vector<engine::GameObject*> objectsToDisable) {
    GameObject* panel = GameObject::Create(DECKS_PANEL, parent);
    panel->SetActive(false);
    panel->transform()->SetLocalPosition({0, 0, WINDOW_PAGE_DISTANCE});

    // The card: title, count, the open button and its own 2 x 2 carousel of previews.
    const Vector2 pageSize = PageSize(2, 2);
    // The preview page is 2.5 x 1.7, so the card is 2.9 x 2.7 and leaves 0.5 free above and below
    // the previews. The title (y 1.15) and the count (0.95) use the upper strip, the dots (-0.95)
    // and the open button (-1.15) the lower one.
    const Vector2 cardSize(pageSize.x + 0.4f, pageSize.y + 1.0f);
    GameObject* card = Rect("DeckView", panel->transform(), cardSize, Vector3::zero(), false);
    Collider(card, cardSize);
    DeckView::SceneValues deck;
    deck.title = Label("Title", card->transform(), {cardSize.x, 0.2f}, {0, cardSize.y / 2 - 0.2f, 0});
    deck.resourceCount = Label("ResourceCount", card->transform(), {cardSize.x, 0.12f}, {0, cardSize.y / 2 - 0.4f, 0});
    GameObject* open = Rect("EnterDeckButton", card->transform(), {0.5f, 0.3f}, {0, -cardSize.y / 2 + 0.2f, -0.01f});
    Collider(open, {0.5f, 0.3f});
    open->AddComponent<engine::ui::Image>();
    deck.enterDeckButton = open->AddComponent<VRButton>();
    GameObject* innerHolder = GameObject::Create("Pages", card->transform());
    // Four small cards fill the four cells; previews use no big ones.
    ResourcesPageView* innerTemplate = BuildResourcesPage(card->transform(), 2, 2, 4, 0, "PageTemplate");
    ResourcesPagesMenu::SceneValues inner;
    inner.leftBound = -1;
    inner.rightBound = 1;
    inner.viewTemplate = innerTemplate;
    inner.holder = innerHolder;
    GameObject* innerMenu = GameObject::Create("Menu", card->transform());
    innerMenu->SetActive(false);
    deck.menu = innerMenu->AddComponent<ResourcesPagesMenu>(inner);
    deck.vrPages = PageDotsBuilder::Build(card->transform(), DeckView::MAX_PAGES, pageSize.x, -pageSize.y / 2 - 0.1f);
    DeckView* cardTemplate = card->AddComponent<DeckView>(deck);

    DecksMenu::SceneValues ring;
    ring.viewTemplate = cardTemplate;
    ring.holder = GameObject::Create("Decks", panel->transform());
    GameObject* menuObject = GameObject::Create("Menu", panel->transform());
    menuObject->SetActive(false);
    DecksPanel::SceneValues values;
    values.menu = menuObject->AddComponent<DecksMenu>(ring);
    values.vrPages = PageDotsBuilder::Build(panel->transform(), 5, cardSize.x, -cardSize.y / 2 - 0.3f);
    values.objectToDisable = std::move(objectsToDisable);
    // The panel is still inactive here, so the listed objects stay visible until it is enabled and
    // its OnEnable hides them.
    return panel->AddComponent<DecksPanel>(values);
}

DecksPanel* BuildHomeDecksPanel(engine::Transform* mainWindow) {
    engine::Transform* content = mainWindow ? mainWindow->Find(MAIN_WINDOW_CONTENT) : nullptr;
    if (!content) return nullptr;
    std::vector<GameObject*> grids;
    // A grid that the content does not have is skipped, so the panel can be built for a window
    // with only some of them.
    for (const char* name : {APP_MENU, ZOLT_PANEL, FEED_PANEL, "ReactionFilter"}) {
        if (engine::Transform* grid = content->Find(name)) grids.push_back(grid->gameObject());
    }
    return BuildDecksPanel(content, std::move(grids));
}

}  // namespace corvalin
