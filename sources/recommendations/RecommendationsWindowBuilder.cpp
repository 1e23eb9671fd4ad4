/*
 * Builds the window's object tree from the top down and collects a pointer to each part in one
 * SceneValues, which goes to the RecommendationsWindow component in the last step. Rect and Grid
 * make the panels; a layout group then places the tiles and rows, so only panel sizes, centres and
 * the heights of the page dots are worked out here. The window starts inactive, and nothing here
 * turns it on.
 */
#include "sources/recommendations/RecommendationsWindowBuilder.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/comments/CommentItem.h"
#include "social/reactions/ReactionSprites.h"
#include "sources/home/HomeScene.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/widgets/ModalView.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float SPACING = 0.1f;
constexpr float ROW_WIDTH = CommentItem::ROW_WIDTH;
constexpr float ROW_HEIGHT = CommentItem::ROW_HEIGHT;
// The window stands this far ahead of the player window's position.
constexpr float DISTANCE = 5.0f;

GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition, bool active = true) {
    GameObject* object = HomeRect(name, parent, size, localPosition);
    object->SetActive(active);
    return object;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    return HomeLabel(name, parent, size, localPosition);
}

// The caller must work out `size` from the cell, the column count and SPACING, as nothing here
// checks that they agree. Only the columns are fixed: the number of rows follows from how many
// children the panel gets.
GameObject* Grid(const char* name, engine::Transform* parent, Vector2 cell, int columns, Vector2 size, Vector3 at) {
    GameObject* panel = Rect(name, parent, size, at);
    auto* grid = panel->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({SPACING, SPACING});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    return panel;
}

}  // namespace

RecommendationsWindow* RecommendationsWindowBuilder::Build(GameObject* playerWindow) {
    GameObject* window = Rect(NAME, playerWindow->transform(), {8, 4}, {0, 0, DISTANCE}, false);
    window->AddComponent<ModalView>(window, std::vector<engine::Ref<CanvasGroupDisabler>>{});
    RecommendationsWindow::SceneValues values;
    values.titleText = Label("Title", window->transform(), {6, 0.25f}, {0, 1.9f, 0});
    // One object is both picture and button. The collider repeats the 1.6 by 1.0 of the picture,
    // so a change of size has to be made in both places.
    GameObject* preview = Rect("ReplayPreview", window->transform(), {1.6f, 1.0f}, {-3.2f, 0.8f, 0});
    preview->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 1.0f, 0.05f});
    values.replayPreviewImage = preview->AddComponent<engine::ui::RawImage>();
    values.replayButton = preview->AddComponent<VRButton>();

    const Vector2 tile(VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT);
    // Three tiles with two gaps across, two tiles with one gap down: six cells, matching
    // RECOMMENDATIONS_PER_PAGE. A tile of 1.0 by 0.5 would give a panel of 3.2 by 1.1.
    const Vector2 tiles(3 * tile.x + 2 * SPACING, 2 * tile.y + SPACING);
    GameObject* recommendations = Grid("Recommendations", window->transform(), tile, 3, tiles, {-0.6f, 0.6f, 0});
    values.recommendationsContentPanel = recommendations->transform();
    // The template hangs from the window and not from the grid's panel, so it is never one of the
    // cells being laid out.
    values.videoItemTemplate = BuildVideoTile(window->transform(), "VideoItemTemplate");
    values.videoItemTemplate->gameObject()->SetActive(false);
    // Half the panel's height below its centre at 0.6 is its lower edge, and 0.2 more is the gap:
    // a height of 1.1 puts the dots at 0.6 - 0.55 - 0.2 = -0.15.
    values.recommendationPages = PageDotsBuilder::Build(window->transform(), 4, tiles.x, 0.6f - tiles.y / 2 - 0.2f);

    // Five rows and the four gaps between them, matching COMMENTS_PER_PAGE.
    const Vector2 rows(ROW_WIDTH, 5 * ROW_HEIGHT + 4 * SPACING);
    GameObject* comments = Grid("Comments", window->transform(), {ROW_WIDTH, ROW_HEIGHT}, 1, rows, {2.3f, 0.3f, 0});
    values.commentsContentPanel = comments->transform();
    values.commentItemTemplate = CommentItem::Build(window->transform(), ReactionSprites::LoadResources());
    values.commentItemTemplate->gameObject()->SetActive(false);
    // The dots builder is given a width and a height but no sideways place, so this holder
    // supplies the column's x of 2.3. Its own y stays 0, which keeps the height passed below in
    // the window's space.
    GameObject* commentDots = GameObject::Create("CommentDots", window->transform());
    commentDots->transform()->SetLocalPosition({2.3f, 0, 0});
    values.commentPages = PageDotsBuilder::Build(commentDots->transform(), 4, ROW_WIDTH, 0.3f - rows.y / 2 - 0.2f);

    values.bottomPanelTransform = Rect("BottomPanel", window->transform(), {1, 0.3f}, {0, -1.9f, 0})->transform();
    return window->AddComponent<RecommendationsWindow>(values);
}

}  // namespace corvalin
