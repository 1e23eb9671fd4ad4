/*
 * Builds the room screens' tiles and lists in code. Small helpers create the rectangles, labels
 * and click areas; a tile builder makes the children first, collects their pointers in SceneValues
 * and adds the tile's component last, because its constructor reads those values. A menu builder
 * does the same one level up: MakeList makes the panel and fills the shared values, a switched-off
 * tile becomes the item template, and the menu component goes on the panel at the end.
 */
#include "rooms/ui/RoomsScene.h"

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sources/home/HomeScene.h"
#include "ui/menus/PageDotsBuilder.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float SPACING = 0.1f;
constexpr float PERSON_TILE_SIZE = 0.6f;
constexpr float BUTTON_SIZE = 0.25f;

// The object is created with a RectTransform as its transform, which is what makes the static_cast
// below valid. The position is relative to the parent.
GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition = Vector3::zero()) {
    GameObject* object = GameObject::Create<engine::RectTransform>(name, parent);
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(size);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    auto* label = Rect(name, parent, size, localPosition)->AddComponent<engine::ui::Text>();
    // The font takes 80% of the box height: a box 0.1 high gets size 0.08.
    label->SetFontSize(size.y * 0.8f);
    return label;
}

// Adds only a collider as large as the rectangle and 0.05 deep; the component that handles the
// click is added by the caller.
GameObject* Clickable(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition = Vector3::zero()) {
    GameObject* object = Rect(name, parent, size, localPosition);
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    return object;
}

// A list panel: the tile holder (`columns` x `rows` cells, faded by its canvas group), the page
// dots under it and the error display in front of it.
template <typename TValues>
GameObject* MakeList(const char* name, engine::Transform* parent, Vector2 cell, int columns, int rows,
                     TValues& values, engine::CanvasGroup** group) {
    // Cells plus the gaps between them: 5 x 2 person tiles give 5 * 0.6 + 4 * 0.1 = 3.4 wide and 2
    // * 0.6 + 0.1 = 1.3 high.
    const Vector2 size(columns * cell.x + (columns - 1) * SPACING, rows * cell.y + (rows - 1) * SPACING);
    GameObject* panel = Rect(name, parent, size);
    // The tiles get a holder of their own so that the canvas group fades them alone; the dots and
    // the error display are its siblings and stay visible.
    GameObject* holder = Rect("Tiles", panel->transform(), size);
    auto* grid = holder->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({SPACING, SPACING});
    // Only the columns are fixed; the number of rows follows from how many tiles the holder has.
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    *group = holder->AddComponent<engine::CanvasGroup>();
    values.holder = holder;
    // The dots sit 0.3 below the lower edge, measured from the panel's middle: a height of 1.3
    // gives -0.95.
    values.pages = PageDotsBuilder::Build(panel->transform(), 3, size.x, -size.y / 2 - 0.3f);
    GameObject* error = Rect(ROOM_LIST_ERROR, panel->transform(), {size.x, 0.3f}, {0, 0, -0.05f});
    // Hidden until there is an error to show; the label made below is its child and is hidden with
    // it.
    error->SetActive(false);
    values.errorHandlingSettings.ErrorDataHolder = error;
    values.errorHandlingSettings.ErrorText = Label("ErrorText", error->transform(), {size.x, 0.2f}, Vector3::zero());
    return panel;
}

// Switches the tile off so that the template does not appear as an item itself.
template <typename T>
T* Template(T* item) {
    item->gameObject()->SetActive(false);
    return item;
}

// A 2 x 2 list of video-sized tiles without a fade of its own.
template <typename TMenu, typename TMakeTile>
TMenu* BuildTwoByTwo(engine::Transform* parent, const char* name, TMakeTile makeTile) {
    typename TMenu::SceneValues values;
    // MakeList needs somewhere to put the canvas group it adds, but these menus' values have no
    // field for it.
    engine::CanvasGroup* group = nullptr;
    GameObject* panel = MakeList(name, parent, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT}, 2, 2, values, &group);
    // The template is a child of the panel, not of the holder, so the grid does not give it a
    // cell.
    values.itemTemplate = Template(makeTile(panel->transform()));
    return panel->AddComponent<TMenu>(values);
}

// A template so that both kinds of person tile can pass their own SceneValues. The avatar spans
// -0.12 to 0.28 in height and the name -0.27 to -0.17, so they do not overlap and stay within the
// tile's half height of 0.3.
template <typename TValues>
void FillPerson(TValues& values, engine::Transform* tile) {
    values.avatarRawImage = Rect("Avatar", tile, {0.4f, 0.4f}, {0, 0.08f, 0})->AddComponent<engine::ui::RawImage>();
    values.nameText = Label("Name", tile, {PERSON_TILE_SIZE, 0.1f}, {0, -0.22f, 0});
}

}  // namespace

ChooseMemberProfileButton* BuildChooseMemberTile(engine::Transform* parent, const char* name) {
    GameObject* tile = Clickable(name, parent, {PERSON_TILE_SIZE, PERSON_TILE_SIZE});
    ChooseMemberProfileButton::SceneValues values;
    FillPerson(values, tile->transform());
    // The small negative z puts the mark in front of the avatar; its outer edges reach 0.275, just
    // inside the tile.
    values.choosedImage = Rect(CHOOSED_MARK, tile->transform(), {0.15f, 0.15f}, {0.2f, 0.2f, -0.01f})
                              ->AddComponent<engine::ui::Image>();
    // choosed() reads this active flag, so a new tile reports false until Init or SetChoosed turns
    // the mark on.
    values.choosedImage->gameObject()->SetActive(false);
    return tile->AddComponent<ChooseMemberProfileButton>(values);
}

MemberProfileButton* BuildMemberTile(engine::Transform* parent, const char* name) {
    GameObject* tile = Clickable(name, parent, {PERSON_TILE_SIZE, PERSON_TILE_SIZE});
    MemberProfileButton::SceneValues values;
    // Lies 0.01 behind the tile's plane so that it does not cover the avatar and name.
    values.backgroundImage = Rect("Background", tile->transform(), {PERSON_TILE_SIZE, PERSON_TILE_SIZE}, {0, 0, 0.01f})
                                 ->AddComponent<engine::ui::Image>();
    FillPerson(values, tile->transform());
    values.usualColor = MEMBER_USUAL_COLOR;
    values.adminColor = MEMBER_ADMIN_COLOR;
    return tile->AddComponent<MemberProfileButton>(values);
}

RoomHolderView* BuildRoomTile(engine::Transform* parent, const char* name) {
    // A plain rectangle, without the collider the other tiles here have.
    GameObject* tile = Rect(name, parent, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT});
    RoomHolderView::SceneValues values;
    values.frontImage = Rect("Front", tile->transform(), {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT})->AddComponent<engine::ui::Image>();
    values.backImage = Rect("Back", tile->transform(), {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT}, {0, 0, 0.01f})
                           ->AddComponent<engine::ui::Image>();
    for (int i = 0; i < 4; ++i) {
        // Gives -0.45, -0.15, 0.15 and 0.45: a centred row with gaps of 0.1 between avatars 0.2
        // wide.
        const float x = -0.45f + 0.3f * static_cast<float>(i);
        values.memberAvatars.push_back(
            Rect("MemberAvatar", tile->transform(), {0.2f, 0.2f}, {x, -0.25f, -0.01f})->AddComponent<engine::ui::RawImage>());
    }
    values.roomTitle = Label("RoomTitle", tile->transform(), {VIDEO_TILE_WIDTH, 0.1f}, {0, 0.3f, -0.01f});
    values.videoTitle = Label("VideoTitle", tile->transform(), {VIDEO_TILE_WIDTH, 0.08f}, {0, 0.15f, -0.01f});
    return tile->AddComponent<RoomHolderView>(values);
}

SharedVideoButton* BuildSharedVideoTile(engine::Transform* parent, const char* name) {
    GameObject* tile = Clickable(name, parent, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT});
    engine::Transform* at = tile->transform();
    SharedVideoButton::SceneValues values;
    values.previewImage = Rect("Preview", at, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT * 0.6f}, {0, 0.12f, 0})
                              ->AddComponent<engine::ui::RawImage>();
    values.titleText = Label("Title", at, {VIDEO_TILE_WIDTH, 0.1f}, {0, -0.24f, 0});
    values.durationText = Label("Duration", at, {0.3f, 0.1f}, {0.4f, -0.1f, 0});
    values.checkImage = Rect("Check", at, {0.15f, 0.15f}, {0.45f, 0.3f, -0.01f})->AddComponent<engine::ui::Image>();
    values.checkImage->gameObject()->SetActive(false);
    // The overlay's -0.02 and the buttons' own -0.01 put the buttons at -0.03. Their colliders, as
    // deep as the tile's, thus stand out in front of it, and a ray from the front meets a button
    // first.
    GameObject* overlay = Rect("Overlay", at, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT}, {0, 0, -0.02f});
    values.overlay = overlay->AddComponent<engine::CanvasGroup>();
    values.overlay->SetAlpha(0);
    values.play = Clickable("Play", overlay->transform(), {BUTTON_SIZE, BUTTON_SIZE}, {-0.2f, 0.1f, -0.01f})
                      ->AddComponent<VRButton>();
    values.enqueue = Clickable("Enqueue", overlay->transform(), {BUTTON_SIZE, BUTTON_SIZE}, {0.2f, 0.1f, -0.01f})
                         ->AddComponent<VRButton>();
    // Its children Play and Enqueue go off with it, so they cannot take clicks meant for the tile
    // while the overlay is hidden.
    overlay->SetActive(false);
    return tile->AddComponent<SharedVideoButton>(values);
}

ChooseMemberMenu* BuildChooseMemberMenu(engine::Transform* parent, const char* name) {
    ChooseMemberMenu::SceneValues values;
    // 5 x 2 cells match the menu's PerPage of 10; changing one without the other leaves empty
    // cells or overfills the panel. MakeList also writes the canvas group straight into the
    // values, which gives this menu its fade.
    GameObject* panel =
        MakeList(name, parent, {PERSON_TILE_SIZE, PERSON_TILE_SIZE}, 5, 2, values, &values.canvasGroup);
    values.itemTemplate = Template(BuildChooseMemberTile(panel->transform()));
    return panel->AddComponent<ChooseMemberMenu>(values);
}

ChooseVideoMenu* BuildChooseVideoMenu(engine::Transform* parent, const char* name) {
    ChooseVideoMenu::SceneValues values;
    // 3 x 2 cells for a PerPage of 6.
    GameObject* panel = MakeList(name, parent, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT}, 3, 2, values, &values.canvasGroup);
    values.itemTemplate = Template(BuildVideoTile(panel->transform()));
    return panel->AddComponent<ChooseVideoMenu>(values);
}

VideosMenu* BuildVideosMenu(engine::Transform* parent, const char* name) {
    // The lambda lets the tile builder's default name apply; a plain function pointer would lose
    // the default argument.
    return BuildTwoByTwo<VideosMenu>(parent, name, [](engine::Transform* at) { return BuildVideoTile(at); });
}

RoomsMenu* BuildRoomsMenu(engine::Transform* parent, const char* name) {
    // The panel is sized for four room tiles, though RoomsMenu has a PerPage of 0 and leaves the
    // cells empty.
    return BuildTwoByTwo<RoomsMenu>(parent, name, [](engine::Transform* at) { return BuildRoomTile(at); });
}

}  // namespace corvalin
