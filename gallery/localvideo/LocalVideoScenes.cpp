/*
 * Assembles the local video windows and their tiles in code from rectangles, labels and colliders.
 * Each builder first creates the child objects, collects pointers to them in a SceneValues struct
 * and adds the window or tile component last, because its constructor reads that struct. Both
 * windows share the grid, page dots and bottom anchor helpers, and both tiles share the square
 * with its picture. Positions and sizes derive from TILE and GRID, so changing TILE rescales most
 * of the layout, while the fixed gaps stay.
 */
#include "gallery/localvideo/LocalVideoScenes.h"

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/scenes/TutorialOverlayBuilder.h"

namespace corvalin {

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr float TILE = 0.6f;
// Three tiles and the two gaps between them: 3 * 0.6 + 2 * 0.1 = 2.0. The 0.1 must match the
// spacing set in Grid.
constexpr float GRID = 3 * TILE + 2 * 0.1f;

// The cast is unchecked, so the object must have been created with a RectTransform, as Child does.
RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector2 size = {0, 0},
                  engine::Vector2 at = {0, 0}) {
    GameObject* child = GameObject::Create<RectTransform>(name, parent);
    Rect(child)->SetSizeDelta(size);
    Rect(child)->SetAnchoredPosition(at);
    return child;
}

engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 at, float size) {
    // The box is one tile wide and half again as high as the font: a size of 0.075 gives a height
    // of 0.1125.
    auto* text = Child(name, parent, {TILE, size * 1.5f}, at)->AddComponent<engine::ui::Text>();
    text->SetFontSize(size);
    return text;
}

// The picture a tile shows without a thumbnail.
std::shared_ptr<engine::Texture> DefaultTexture() {
    // Each call makes a new texture; copies of a tile share the one their template holds.
    return engine::Texture2D::Create(2, 2);
}

// The tile's square with its collider and its picture.
GameObject* Tile(const char* name, engine::Transform* parent, engine::ui::RawImage*& thumbnail) {
    // The picture comes back through the reference parameter, so callers pass the thumbnail field
    // of their values directly.
    GameObject* tile = Child(name, parent, {TILE, TILE});
    tile->AddComponent<engine::BoxCollider>()->SetSize({TILE, TILE, 0});
    // The picture is 0.6 by 0.336, close to 16:9, and raised by 0.06 to leave room for the two
    // labels below it.
    thumbnail = Child("Thumbnail", tile->transform(), {TILE, TILE * 0.56f}, {0, TILE * 0.1f})
                    ->AddComponent<engine::ui::RawImage>();
    return tile;
}

// The grid under the window with its fading group; the window's paged-list values filled in.
template <typename Values>
GameObject* Grid(GameObject* window, Values& values) {
    // Values can be any struct with holder and pages fields, which lets both windows use this in
    // spite of their different SceneValues types.
    GameObject* grid = Child("Grid", window->transform(), {GRID, GRID});
    auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
    layout->SetCellSize({TILE, TILE});
    layout->SetSpacing({0.1f, 0.1f});
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    // Three fixed columns fill the grid's width exactly, so the tenth tile would start a fourth
    // row outside its 2.0 height.
    layout->SetConstraintCount(3);
    grid->AddComponent<engine::CanvasGroup>();
    values.holder = grid;
    // The dots' offset is -1.0 - 0.2 = -1.2, between the grid and the bottom anchor at -1.8.
    values.pages = PageDotsBuilder::Build(window->transform(), 3, GRID, -GRID / 2 - 0.2f);
    return grid;
}

engine::Transform* BottomAnchor(GameObject* window) {
    // An empty object of zero size: only its position, y = -1.8, matters to the window.
    return Child("BottomPanel", window->transform(), {0, 0}, {0, -GRID / 2 - 0.8f})->transform();
}

}  // namespace

LocalVideosFolderItem* BuildLocalVideosFolderItem(engine::Transform* parent) {
    LocalVideosFolderItem::SceneValues values;
    GameObject* tile = Tile("LocalVideosFolderItem", parent, values.thumbnail);
    // The name sits at y = -0.168 with font size 0.075, the count below it at -0.252 with 0.06.
    values.nameText = Label("Name", tile->transform(), {0, -TILE * 0.28f}, TILE / 8);
    values.count = Label("Count", tile->transform(), {0, -TILE * 0.42f}, TILE / 10);
    values.vrButton = tile->AddComponent<VRButton>();
    values.defaultTexture = DefaultTexture();
    // Set here as well as in the values, so the tile has a picture before anything is bound to it.
    values.thumbnail->SetTexture(values.defaultTexture);
    return tile->AddComponent<LocalVideosFolderItem>(values);
}

LocalVideosFileItem* BuildLocalVideosFileItem(engine::Transform* parent) {
    LocalVideosFileItem::SceneValues values;
    GameObject* tile = Tile("LocalVideosFileItem", parent, values.thumbnail);
    values.nameText = Label("Name", tile->transform(), {0, -TILE * 0.28f}, TILE / 8);
    values.duration = Label("Duration", tile->transform(), {0, -TILE * 0.42f}, TILE / 10);
    values.vrButton = tile->AddComponent<VRButton>();
    values.defaultTexture = DefaultTexture();
    values.thumbnail->SetTexture(values.defaultTexture);
    return tile->AddComponent<LocalVideosFileItem>(values);
}

LocalVideoFoldersWindow* BuildLocalVideoFoldersWindow(engine::Transform* parent) {
    GameObject* window = Child("LocalVideoFoldersWindow", parent);
    // Switched off before anything is added, so the window is not active while it is only half
    // built.
    window->SetActive(false);
    LocalVideoFoldersWindow::SceneValues values;
    Grid(window, values);
    // The template hangs under the window and not under the grid, so the grid layout does not give
    // it a cell.
    LocalVideosFolderItem* item = BuildLocalVideosFolderItem(window->transform());
    item->gameObject()->SetActive(false);
    values.itemTemplate = item;
    auto* search = Label("SearchVideoText", window->transform(), {0, 0}, TILE / 6);
    search->SetText("Searching for videos...");
    // The window receives the whole object, not the text, so it can show or hide the label; the
    // wording is set only here.
    values.searchVideoText = search->gameObject();
    values.bottomPanelTransform = BottomAnchor(window);
    values.tutorialView = BuildTutorialOverlay(window, GRID,
                                              {TutorialType::Navigate, TutorialType::LockVideo, TutorialType::ControlPlayer,
                                               TutorialType::Spherical, TutorialType::SwitchMode, TutorialType::Keyboard});
    // A result the window cannot read shows its error here, over the grid.
    GameObject* error = Child("Error", window->transform(), {GRID, 0.4f});
    error->SetActive(false);
    values.errorHandlingSettings.ErrorDataHolder = error;
    // The text is on the error object itself, so activating that object is enough to show it.
    values.errorHandlingSettings.ErrorText = error->AddComponent<engine::ui::Text>();
    return window->AddComponent<LocalVideoFoldersWindow>(values);
}

LocalVideoFilesWindow* BuildLocalVideoFilesWindow(engine::Transform* parent) {
    GameObject* window = Child("LocalVideoFilesWindow", parent);
    window->SetActive(false);
    LocalVideoFilesWindow::SceneValues values;
    GameObject* grid = Grid(window, values);
    // This is the group Grid has just added, so fading it affects the tiles but not the folder
    // name or the dots.
    values.content = grid->GetComponent<engine::CanvasGroup>();
    LocalVideosFileItem* item = BuildLocalVideosFileItem(window->transform());
    item->gameObject()->SetActive(false);
    values.itemTemplate = item;
    // Placed at y = 1.0 + 0.2 = 1.2, above the grid's upper edge.
    values.folderName = Label("FolderName", window->transform(), {0, GRID / 2 + 0.2f}, TILE / 6);
    values.bottomPanelTransform = BottomAnchor(window);
    return window->AddComponent<LocalVideoFilesWindow>(values);
}

}  // namespace corvalin
