/*
 * Builds the home window's grids out of plain scene objects and wires their parts together.
 * MakeGrid lays out what the three menus share, Grid::Fill copies it into a menu's scene values,
 * and each builder then adds its own tile template and controls. The menu component goes on the
 * panel last, because its constructor takes pointers to pieces that must already exist. The small
 * builders, such as BuildAppButton and BuildFeedRow, follow the same order within one tile.
 */
#include "sources/home/HomeScene.h"

#include <string>
#include <utility>

#include "engine/kernel/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sources/home/VRReactionButton.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/widgets/VRButtonImageSwitch.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// MakeGrid puts this gap between tiles, and BuildZoltPanel uses it again to find the edges of its
// grid, so both have to read the same constant.
constexpr float SPACING = 0.1f;
constexpr float BUTTON_SIZE = 0.5f;

GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition = Vector3::zero()) {
    return HomeRect(name, parent, size, localPosition);
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                        const std::string& text = std::string()) {
    return HomeLabel(name, parent, size, localPosition, text);
}

// The collider takes the width and height of the rect it is given and a fixed depth of 0.05, so a
// caller that changes a tile's size must pass the new size here too.
void Collider(GameObject* object, Vector2 size) { object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f}); }

// Makes a square object with a collider and an image, then adds the TButton component, handing any
// further arguments to it. Callers get the component back and reach the object through it.
template <typename TButton, typename... Args>
TButton* Button(const char* name, engine::Transform* parent, Vector3 localPosition, Args&&... args) {
    GameObject* button = Rect(name, parent, {BUTTON_SIZE, BUTTON_SIZE}, localPosition);
    Collider(button, {BUTTON_SIZE, BUTTON_SIZE});
    button->AddComponent<engine::ui::Image>();
    return button->AddComponent<TButton>(std::forward<Args>(args)...);
}

// The launcher icon under resources/launcher/, a blank one when the file is missing or unreadable.
std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    // The 2 x 2 texture is what remains when no bytes are found, so the sprite below always has a
    // texture to be made from.
    auto texture = engine::Texture2D::Create(2, 2);
    std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes("launcher/" + name);
    if (bytes) texture->LoadImage(*bytes, true);
    texture->SetName(name);
    // Read after LoadImage, since loading can change the size. Pixels per unit is the width over
    // the tile size, so any icon comes out 0.9 units wide: 450 pixels give 500 per unit, and 450 /
    // 500 = 0.9. The height follows the picture's proportions, 0.45 for a 450 x 225 image.
    const float pixels = static_cast<float>(texture->width());
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, pixels, static_cast<float>(texture->height())),
                                         {0.5f, 0.5f}, pixels / APP_TILE_SIZE);
    sprite->SetName(name);
    return sprite;
}

// A grid panel: the tile holder (laid out in `columns` columns of `cell`, faded by its canvas
// group) at the panel's centre, and the page dots under it.
struct Grid {
    GameObject* panel;
    GameObject* holder;
    engine::CanvasGroup* group;
    VRPages* pages;
    ErrorHandlingSettings errors;

    // A template because each menu has its own SceneValues type; it works for any that has these
    // three members. The canvas group is left out, and each builder sets it by itself.
    template <typename TValues>
    void Fill(TValues& values) const {
        values.holder = holder;
        values.pages = pages;
        values.errorHandlingSettings = errors;
    }
};

Grid MakeGrid(const char* name, engine::Transform* parent, Vector2 cell, int columns, int rows) {
    // The gaps lie only between tiles, hence one fewer than the columns or rows. Three app tiles
    // of 0.9 with two gaps of 0.1 make 2.9 a side; the feed's single column of three 0.6 rows is
    // 3.0 wide and 2.0 high.
    const Vector2 size(columns * cell.x + (columns - 1) * SPACING, rows * cell.y + (rows - 1) * SPACING);
    GameObject* panel = Rect(name, parent, size);
    GameObject* holder = Rect("Tiles", panel->transform(), size);
    auto* grid = holder->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({SPACING, SPACING});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    // The column count is fixed, so tiles wrap into a new row after `columns` of them. `rows` only
    // sizes the panel and places the dots; nothing here limits how many tiles the holder takes.
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The group sits on the holder and not on the panel, so fading the tiles leaves the dots and
    // the error display as they are.
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    // The dots go 0.3 below the lower edge of the tiles. For the feed, 2.0 high and centred on the
    // panel, that is y = -1.3.
    VRPages* pages = PageDotsBuilder::Build(panel->transform(), 3, size.x, -size.y / 2 - 0.3f);
    // In front of the tiles, shown by the menu while a page has failed.
    GameObject* error = Rect(GRID_ERROR, panel->transform(), {size.x, 0.3f}, {0, 0, -0.05f});
    error->SetActive(false);
    ErrorHandlingSettings errors;
    errors.ErrorDataHolder = error;
    // The label is a child of the error object, so switching that object on or off takes the text
    // with it.
    errors.ErrorText = Label("ErrorText", error->transform(), {size.x, 0.2f}, Vector3::zero());
    return {panel, holder, group, pages, errors};
}

// Switches an item off so that it serves as a pattern and not as a visible tile. The callers build
// it under the panel, not under the holder, which keeps it out of the grid layout.
template <typename T>
T* Template(T* item) {
    item->gameObject()->SetActive(false);
    return item;
}

}  // namespace

GameObject* HomeRect(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    // The object is created with a RectTransform as its transform, which is what makes the cast on
    // the next line valid.
    GameObject* object = GameObject::Create<engine::RectTransform>(name, parent);
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(size);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

engine::ui::Text* HomeLabel(const char* name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                            const std::string& text) {
    auto* label = HomeRect(name, parent, size, localPosition)->AddComponent<engine::ui::Text>();
    // The font follows the label's height, so the height alone sets the text size: a label 0.2
    // high gets a font size of 0.16.
    label->SetFontSize(size.y * 0.8f);
    label->SetText(text);
    return label;
}

// The order of the table is the order of the tiles. Each key serves twice, as the title key and as
// the icon's file name, so renaming one means renaming the icon as well. The table is built once,
// but the icons are loaded again on each call.
std::vector<AppSetting> LauncherEntries() {
    struct Entry {
        AppKind kind;
        const char* key;
    };
    // Keys without a text in the table show the kind's name split into words.
    static const Entry ENTRIES[] = {
        {AppKind::Youtube360, "app_youtube_360"}, {AppKind::Youku360, "app_youku_360"},
        {AppKind::EditorsChoice, "app_editors_choice"}, {AppKind::Youtube3D, "app_youtube_3d"},
        {AppKind::Youku3D, "app_youku_3d"}, {AppKind::Vimeo, "app_vimeo"},
        {AppKind::Youtube2D, "app_youtube_2d"}, {AppKind::Youku2D, "app_youku_2d"},
        {AppKind::Vimbla, "app_vimbla"}, {AppKind::MyVideos, "app_my_videos"},
        {AppKind::MyPhotos, "app_my_photos"}, {AppKind::MyVRApplications, "app_my_vr_applications"},
        {AppKind::Browser, "app_browser"}, {AppKind::OvloApp, "app_ovlo"},
    };
    std::vector<AppSetting> settings;
    for (const Entry& entry : ENTRIES) settings.push_back({entry.kind, entry.key, Icon(entry.key)});
    return settings;
}

// The icon is 0.63 a side and raised by 0.1, so its lower edge is at -0.215; the title, 0.15 high
// around -0.35, starts at -0.275 and stays clear of it within the 0.9 tile.
AppButton* BuildAppButton(engine::Transform* parent, const char* name) {
    GameObject* tile = Rect(name, parent, {APP_TILE_SIZE, APP_TILE_SIZE});
    Collider(tile, {APP_TILE_SIZE, APP_TILE_SIZE});
    AppButton::SceneValues values;
    values.image = Rect("Icon", tile->transform(), {APP_TILE_SIZE * 0.7f, APP_TILE_SIZE * 0.7f}, {0, 0.1f, 0})
                       ->AddComponent<engine::ui::Image>();
    values.titleText = Label("Title", tile->transform(), {APP_TILE_SIZE, 0.15f}, {0, -0.35f, 0});
    return tile->AddComponent<AppButton>(values);
}

// The picture takes the upper part of the tile, from y = 0.36 down to -0.12, and the time label
// lies over its lower right corner. The title and the info line follow below it, at -0.24 and
// -0.34.
VideoElementButton* BuildVideoTile(engine::Transform* parent, const char* name) {
    GameObject* tile = Rect(name, parent, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT});
    Collider(tile, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT});
    VideoElementButton::SceneValues values;
    values.pictureImage = Rect("Picture", tile->transform(), {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT * 0.6f}, {0, 0.12f, 0})
                              ->AddComponent<engine::ui::RawImage>();
    values.timeText = Label("Time", tile->transform(), {0.3f, 0.1f}, {0.4f, -0.1f, 0});
    values.titleText = Label("Title", tile->transform(), {VIDEO_TILE_WIDTH, 0.1f}, {0, -0.24f, 0});
    values.infoText = Label("Info", tile->transform(), {VIDEO_TILE_WIDTH, 0.08f}, {0, -0.34f, 0});
    return tile->AddComponent<VideoElementButton>(values);
}

// The row's 3.0 x 0.6 must match the cell that BuildFeedPanel gives its grid. The row itself gets
// no collider; its two buttons bring their own.
VRFeedElement* BuildFeedRow(engine::Transform* parent, const char* name) {
    const Vector2 size(3.0f, 0.6f);
    GameObject* row = Rect(name, parent, size);
    VRFeedElement::SceneValues values;
    values.pictureImage = Rect("Picture", row->transform(), {0.9f, 0.55f}, {-1.0f, 0, 0})->AddComponent<engine::ui::RawImage>();
    values.titleText = Label("Title", row->transform(), {1.4f, 0.12f}, {0.2f, 0.12f, 0});
    values.durationText = Label("Duration", row->transform(), {0.4f, 0.1f}, {-0.3f, -0.15f, 0});
    values.comentsCountText = Label("CommentsCount", row->transform(), {0.6f, 0.1f}, {0.3f, -0.15f, 0});
    values.playButton = Button<VRButton>("PlayButton", row->transform(), {1.2f, 0, 0});
    values.commentsButton = Button<VRButtonImageSwitch>("CommentsButton", row->transform(), {0.8f, -0.15f, 0});
    return row->AddComponent<VRFeedElement>(values);
}

AppMenu* BuildAppMenu(engine::Transform* parent, std::vector<AppSetting> entries, const char* name) {
    Grid grid = MakeGrid(name, parent, {APP_TILE_SIZE, APP_TILE_SIZE}, 3, 3);
    AppMenu::SceneValues values;
    // The entries are moved into the values, so `entries` must not be read after this line.
    values.appSettings = std::move(entries);
    values.canvasGroup = grid.group;
    grid.Fill(values);
    values.itemTemplate = Template(BuildAppButton(grid.panel->transform()));
    return grid.panel->AddComponent<AppMenu>(values);
}

// One column of three rows, matching the panel's three items a page. The animation duration is not
// set here and keeps the default of FeedPanel2::SceneValues.
FeedPanel2* BuildFeedPanel(engine::Transform* parent, const char* name) {
    Grid grid = MakeGrid(name, parent, {3.0f, 0.6f}, 1, 3);
    FeedPanel2::SceneValues values;
    values.canvasGroup = grid.group;
    grid.Fill(values);
    values.itemTemplate = Template(BuildFeedRow(grid.panel->transform()));
    return grid.panel->AddComponent<FeedPanel2>(values);
}

// `values` is taken by value, so filling in the builder's own pieces leaves the caller's copy
// unchanged. Any of those fields the caller had set are overwritten.
ZoltPanel2* BuildZoltPanel(engine::Transform* parent, ZoltPanel2::SceneValues values, engine::Transform* reactionRow,
                           const char* name) {
    Grid grid = MakeGrid(name, parent, {VIDEO_TILE_WIDTH, VIDEO_TILE_HEIGHT}, 3, 3);
    engine::Transform* panel = grid.panel->transform();
    // Half the height and half the width of the 3 x 3 grid, 1.3 and 1.9. They repeat MakeGrid's
    // sum, so the threes here must change along with the rows and columns passed above. The
    // keyword holder then lies at y = 1.6 and the source buttons at x = -2.3.
    const float top = (3 * VIDEO_TILE_HEIGHT + 2 * SPACING) / 2;
    const float right = (3 * VIDEO_TILE_WIDTH + 2 * SPACING) / 2;
    values.canvasGroup = grid.group;
    grid.Fill(values);
    values.itemTemplate = Template(BuildVideoTile(panel));
    GameObject* loading = Label(ZOLT_LOADING_TEXT, panel, {2, 0.2f}, {0, 0, -0.05f}, "Loading...")->gameObject();
    loading->SetActive(false);
    values.loadingText = loading;
    GameObject* keyword = Rect(ZOLT_KEYWORD_HOLDER, panel, {3, 0.3f}, {0, top + 0.3f, 0});
    keyword->SetActive(false);
    values.filteredKeywordHolder = keyword;
    values.keywordText = Label("KeywordText", keyword->transform(), {2, 0.2f}, {-0.4f, 0, 0});
    auto* clear = Button<VRButton>(ZOLT_CLEAR_KEYWORD_BUTTON, keyword->transform(), {1.2f, 0, 0});
    auto* youtube = Button<VRButton>(ZOLT_YOUTUBE_BUTTON, panel, {-right - 0.4f, 0.4f, 0});
    auto* youku = Button<VRButton>(ZOLT_YOUKU_BUTTON, panel, {-right - 0.4f, -0.4f, 0});
    auto* zolt = grid.panel->AddComponent<ZoltPanel2>(values);

    // The source and keyword buttons can be wired only now, since their listeners need the
    // finished panel. They hold it by Ref and do nothing once it is gone.
    engine::Ref<ZoltPanel2> self(zolt);
    clear->OnButtonClick.AddPersistentListener([self] {
        if (self) self->ClearKeyword();
    });
    youtube->OnButtonClick.AddPersistentListener([self] {
        if (self) self->SwitchToYoutube();
    });
    youku->OnButtonClick.AddPersistentListener([self] {
        if (self) self->SwitchToYouku();
    });
    if (reactionRow) {
        const float step = BUTTON_SIZE + SPACING;
        // Centres the row on its holder. Nine buttons with a step of 0.6 run from x = -2.4 to 2.4,
        // with the fifth at 0; another name in the list shifts the start by itself.
        float x = -step * (static_cast<float>(REACTION_BUTTONS.size()) - 1) / 2;
        for (const char* reaction : REACTION_BUTTONS) {
            GameObject* button = Rect(reaction, reactionRow, {BUTTON_SIZE, BUTTON_SIZE}, {x, 0, 0});
            Collider(button, {BUTTON_SIZE, BUTTON_SIZE});
            VRReactionButton::SceneValues looks;
            looks.zoltPanel = zolt;
            looks.active = Rect("Active", button->transform(), {BUTTON_SIZE, BUTTON_SIZE});
            looks.inActive = Rect("InActive", button->transform(), {BUTTON_SIZE, BUTTON_SIZE});
            // Trending starts on, as the panel's switch does; the reactions start off.
            const bool on = std::string(reaction) == "Trending";
            looks.active->SetActive(on);
            looks.inActive->SetActive(!on);
            button->AddComponent<VRReactionButton>(looks);
            x += step;
        }
    }
    return zolt;
}

}  // namespace corvalin
