/*
 * Builds the object tree of an applications window in code and collects the parts its component
 * needs. BuildParts fills the scene values with the grid, dots, entry template, texts and anchors;
 * BuildWindow in the header then adds the window component with those values, so every part must
 * exist by that time. Sizes and positions derive from the tile constants, which lets the layout
 * follow a change of TILE or SPACING.
 */
#include "media/apps/ApplicationsScene.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/math/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/menus/TutorialOverlayBuilder.h"

namespace corvalin {

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr float TILE = 0.5f;
constexpr float SPACING = 0.1f;
constexpr int COLUMNS = 4;
// Four tiles and the three gaps between them: 4 * 0.5 + 3 * 0.1 = 2.3.
constexpr float GRID_WIDTH = COLUMNS * TILE + (COLUMNS - 1) * SPACING;
// Two rows and one gap: 2 * 0.5 + 0.1 = 1.1. The 2 goes with PER_PAGE: 8 entries in 4 columns fill
// two rows, so a change of either count must be carried over here.
constexpr float GRID_HEIGHT = 2 * TILE + SPACING;

GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 size = {0, 0},
                  engine::Vector2 at = {0, 0}) {
    GameObject* child = GameObject::Create<RectTransform>(name, parent);
    static_cast<RectTransform*>(child->transform())->SetSizeDelta(size);
    static_cast<RectTransform*>(child->transform())->SetAnchoredPosition(at);
    return child;
}

engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 at, float size) {
    auto* text = Child(name, parent, {TILE * 2, size * 1.5f}, at)->AddComponent<engine::ui::Text>();
    text->SetFontSize(size);
    return text;
}

// A marker picture of one colour.
std::shared_ptr<engine::Sprite> Marker(engine::Color32 color) {
    auto texture = engine::Texture2D::Create(2, 2);
    // One colour for each of the 2 x 2 pixels; the vector's length has to match the texture's
    // size.
    const std::vector<engine::Color32> pixels(4, color);
    texture->SetPixels32(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
}

}  // namespace

AppItemView* ApplicationsScene::BuildItem(engine::Transform* parent) {
    GameObject* tile = Child("AppItemView", parent, {TILE, TILE});
    tile->AddComponent<engine::BoxCollider>()->SetSize({TILE, TILE, 0.05f});
    AppItemView::SceneValues values;
    // The icon is 0.3 wide and sits 0.05 above the middle, which leaves the lower part of the 0.5
    // tile to the title at -0.175.
    values.iconImage = Child("Icon", tile->transform(), {TILE * 0.6f, TILE * 0.6f}, {0, TILE * 0.1f})
                           ->AddComponent<engine::ui::RawImage>();
    values.titleText = Label("Title", tile->transform(), {0, -TILE * 0.35f}, TILE / 8);
    GameObject* marker = Child("Added", tile->transform(), {TILE * 0.15f, TILE * 0.15f}, {TILE * 0.4f, TILE * 0.4f});
    // The marker starts hidden. The all-applications window calls SetAdded for its entries; the VR
    // window's Bind does not.
    marker->SetActive(false);
    values.addedImage = marker->AddComponent<engine::ui::Image>();
    values.addedSprite = Marker(engine::Color32(50, 200, 80, 255));
    values.notAddedSprite = Marker(engine::Color32(128, 128, 128, 255));
    return tile->AddComponent<AppItemView>(values);
}

GameObject* ApplicationsScene::BuildParts(engine::Transform* parent, const char* name,
                                          ApplicationsListWindow::SceneValues& values) {
    GameObject* window = Child(name, parent);
    // Made inactive before any part is added, so the window component that BuildWindow adds last
    // also lands on an inactive object.
    window->SetActive(false);
    GameObject* grid = Child("Grid", window->transform(), {GRID_WIDTH, GRID_HEIGHT});
    auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
    layout->SetCellSize({TILE, TILE});
    layout->SetSpacing({SPACING, SPACING});
    // Only the columns are fixed; the number of rows follows from the entries in the grid.
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(COLUMNS);
    values.holder = grid;
    values.canvasGroup = grid->AddComponent<engine::CanvasGroup>();
    values.pages = PageDotsBuilder::Build(window->transform(), 3, GRID_WIDTH, -GRID_HEIGHT / 2 - 0.2f);
    // The template hangs under the window and not under the grid, so it takes up no cell there.
    AppItemView* item = BuildItem(window->transform());
    item->gameObject()->SetActive(false);
    values.itemTemplate = item;
    engine::ui::Text* searching = Label("SearchingText", window->transform(), {0, 0}, TILE / 5);
    searching->SetText("Searching for applications...");
    values.searchingText = searching->gameObject();
    GameObject* error = Child("Error", window->transform(), {GRID_WIDTH, 0.4f});
    error->SetActive(false);
    values.errorHandlingSettings.ErrorDataHolder = error;
    values.errorHandlingSettings.ErrorText = error->AddComponent<engine::ui::Text>();
    // The row's anchor lies at -0.55 - 0.8 = -1.35, below the page dots at -0.55 - 0.2 = -0.75.
    values.bottomPanelTransform = Child("BottomPanel", window->transform(), {0, 0}, {0, -GRID_HEIGHT / 2 - 0.8f})->transform();
    return window;
}

SimpleTutorialView* ApplicationsScene::BuildTutorial(GameObject* window) {
    return TutorialOverlayBuilder::Build(window->transform(), GRID_WIDTH,
                                         {TutorialType::Navigate, TutorialType::Search, TutorialType::Keyboard});
}

}  // namespace corvalin
