/*
 * Builds the profile window's object tree in code and hands the finished pieces to the components
 * that run it. The helpers at the top make a sized rect, a label, a button and the common parts of
 * a paged list, and the public methods combine them. Each larger piece follows one pattern: create
 * the child objects, collect pointers to them in a SceneValues struct, then add the component
 * constructed from that struct. A field therefore has to be filled before the AddComponent call
 * that takes it. Build runs the whole sequence and adds ProfileWindow last, once every section
 * exists.
 */
#include "social/profile/ProfileWindowBuilder.h"

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/feed/EventsPanel2.h"
#include "social/profile/MyCirclesPanel2.h"
#include "social/profile/ProfileSectionsBuilder.h"
#include "social/profile/ProfileWindow.h"
#include "social/rewards/BrimtokensInfo.h"
#include "social/rewards/BrimtokensScreensBuilder.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/widgets/ObjectToggler.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float FONT = 0.1f;

// Creating the object with a RectTransform is what makes the static_cast below valid; a plain
// Create would not guarantee that type. The position is relative to the parent, so moving a parent
// carries its children along.
GameObject* WindowRect(const std::string& name, engine::Transform* parent, Vector2 size, Vector3 localPosition) {
    GameObject* object = GameObject::Create<engine::RectTransform>(name, parent);
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(size);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

engine::ui::Text* WindowLabel(const std::string& name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                        const std::string& text = "", float fontSize = FONT) {
    auto* label = WindowRect(name, parent, size, localPosition)->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetText(text);
    return label;
}

// The component type is a parameter, with VRButton as the default. The collider takes the size of
// the rect, so the area that can be hit matches the layout, with a depth of 0.05. An empty caption
// creates no "Text" child, which suits buttons that show a picture instead.
template <typename TButton = VRButton>
TButton* Button(const std::string& name, engine::Transform* parent, Vector2 size, Vector3 localPosition,
                const std::string& caption = "") {
    GameObject* object = WindowRect(name, parent, size, localPosition);
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    if (!caption.empty()) WindowLabel("Text", object->transform(), size, {}, caption);
    return object->AddComponent<TButton>();
}

// The parts of a paged list under `list`: a grid holder that fades, page dots and an error display.
template <typename SceneValues>
SceneValues PagedParts(GameObject* list, Vector2 cell, int columns, engine::CanvasGroup*& fading) {
    SceneValues values;
    // The height limits the rows that fit: circles cells of 0.5 with 0.05 spacing give three rows
    // (1.6 of 1.8), feed rows of 0.32 give exactly five (5 * 0.32 + 4 * 0.05 = 1.8).
    GameObject* content = WindowRect("Content", list->transform(), {2.4f, 1.8f}, {0, 0.1f, 0});
    auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({0.05f, 0.05f});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    values.holder = content;
    fading = content->AddComponent<engine::CanvasGroup>();
    values.pages = PageDotsBuilder::Build(list->transform(), 5, 2.4f, -0.95f);
    // The text is a child of this object, so switching the one object shows or hides the whole
    // error display. It starts hidden.
    GameObject* error = GameObject::Create("Error", list->transform());
    error->SetActive(false);
    values.errorHandlingSettings.ErrorDataHolder = error;
    values.errorHandlingSettings.ErrorText = WindowLabel("ErrorText", error->transform(), {2.4f, 0.3f}, {0, 0.1f, 0});
    return values;
}

}  // namespace

ProfileButton* ProfileWindowBuilder::BuildProfileButton(engine::Transform* parent) {
    // Must agree with the cell size BuildCircles gives its grid, 0.7 by 0.5, or the name and the
    // collider would no longer match the cell.
    const Vector2 size{0.7f, 0.5f};
    GameObject* object = WindowRect("ProfileButton", parent, size, {});
    object->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0.05f});
    ProfileButton::SceneValues values;
    values.avatarRawImage =
        WindowRect("Avatar", object->transform(), {0.35f, 0.35f}, {0, 0.06f, 0})->AddComponent<engine::ui::RawImage>();
    values.nameText = WindowLabel("Name", object->transform(), {0.7f, 0.12f}, {0, -0.19f, 0});
    object->SetActive(false);
    return object->AddComponent<ProfileButton>(values);
}

SocialEventButton* ProfileWindowBuilder::BuildEventRow(engine::Transform* parent,
                                                       std::shared_ptr<const ReactionSprites> reactionSprites) {
    const Vector2 size{2.4f, 0.32f};
    GameObject* row = WindowRect("EventRow", parent, size, {});
    engine::Transform* at = row->transform();
    SocialEventButton::SceneValues values;
    // The button has no caption; the avatar picture is laid over it as a child of the same size,
    // so the picture is what the user sees and points at.
    VRButton* avatar = Button("AvatarButton", at, {0.28f, 0.28f}, {-1.05f, 0, 0});
    values.avatarButton = avatar;
    values.avatarRawImage =
        WindowRect("Avatar", avatar->transform(), {0.28f, 0.28f}, {})->AddComponent<engine::ui::RawImage>();
    values.creatorNameText = WindowLabel("CreatorName", at, {0.9f, 0.1f}, {-0.4f, 0.1f, 0});
    values.timeCreatedText = WindowLabel("TimeCreated", at, {0.5f, 0.1f}, {0.5f, 0.1f, 0}, "", FONT * 0.8f);
    values.statusText = WindowLabel("Status", at, {1.5f, 0.16f}, {-0.15f, -0.06f, 0}, "", FONT * 0.8f);
    values.reactionImage = WindowRect("Reaction", at, {0.14f, 0.14f}, {0.72f, 0, 0})->AddComponent<engine::ui::Image>();
    values.goToButton = Button("GoToButton", at, {0.24f, 0.2f}, {1.05f, 0, 0}, ">");
    VRButton* up = Button("ScrollUp", at, {0.1f, 0.1f}, {0.66f, 0.1f, 0}, "^");
    VRButton* down = Button("ScrollDown", at, {0.1f, 0.1f}, {0.66f, -0.1f, 0}, "v");
    // Takes the two scroll buttons and the status label, so all three have to exist by now.
    values.textPagesChecker = TextPagesChecker(up, down, values.statusText);
    values.reactionSprites = std::move(reactionSprites);
    row->SetActive(false);
    return row->AddComponent<SocialEventButton>(values);
}

MyCirclesPanel2* ProfileWindowBuilder::BuildCircles(engine::Transform* parent) {
    GameObject* list = WindowRect("MyCirclesPanel2", parent, {2.4f, 2.2f}, {-1.3f, -0.3f, 0});
    MyCirclesPanel2::SceneValues values;
    engine::CanvasGroup* fading = nullptr;
    // Fills only the base part of `values`; the fields of the derived struct are set one by one
    // below.
    static_cast<PaginatedMenuBase::SceneValues&>(values) =
        PagedParts<PaginatedMenuBase::SceneValues>(list, {0.7f, 0.5f}, 3, fading);
    values.canvasGroup = fading;
    // The template hangs under the list and not under "Content", so the grid does not lay it out
    // as a cell.
    values.itemTemplate = BuildProfileButton(list->transform());
    values.requestKind = CircleRequestKind::Following;
    return list->AddComponent<MyCirclesPanel2>(values);
}

EventsPanel2* ProfileWindowBuilder::BuildFeed(engine::Transform* parent,
                                              std::shared_ptr<const ReactionSprites> reactionSprites) {
    // Mirrors the circles list: both are 2.4 wide and centred at -1.3 and 1.3, which leaves a gap
    // of 0.2 between them.
    GameObject* list = WindowRect("FriendsFeed", parent, {2.4f, 2.2f}, {1.3f, -0.3f, 0});
    EventsPanel2::SceneValues values;
    engine::CanvasGroup* fading = nullptr;
    // One column whose cell has the size of the row made by BuildEventRow, 2.4 by 0.32; change the
    // two together.
    static_cast<PaginatedMenuBase::SceneValues&>(values) =
        PagedParts<PaginatedMenuBase::SceneValues>(list, {2.4f, 0.32f}, 1, fading);
    values.canvasGroup = fading;
    values.itemTemplate = BuildEventRow(list->transform(), std::move(reactionSprites));
    values.eventKind = SocialEventKind::Friend;
    return list->AddComponent<EventsPanel2>(values);
}

ProfileWindow* ProfileWindowBuilder::Build(engine::Transform* windowRoot, std::shared_ptr<ReactionSprites> reactionSprites) {
    // 8 units ahead of the eyes once the window root stands at its viewing distance of 3, as the
    // main window's panels.
    GameObject* window = WindowRect("ProfileWindow", windowRoot, {5.6f, 3.6f}, {0, 0, 5});
    // Switched off before anything is added, so the window is assembled while inactive.
    window->SetActive(false);
    engine::Transform* at = window->transform();
    ProfileWindow::SceneValues values;
    values.canvasGroup = window->AddComponent<engine::CanvasGroup>();
    values.image = WindowRect("Avatar", at, {0.4f, 0.4f}, {-2.4f, 1.3f, 0})->AddComponent<engine::ui::RawImage>();
    values.name = WindowLabel("Name", at, {1.4f, 0.16f}, {-1.4f, 1.4f, 0}, "", FONT * 1.4f);
    values.connections = WindowLabel("Connections", at, {1.4f, 0.12f}, {-1.4f, 1.2f, 0});
    values.followButton = Button("FollowButton", at, {0.6f, 0.2f}, {0.2f, 1.3f, 0}, "Follow");
    // Sits at the same position as the follow button, so at most one of the two may be active at a
    // time.
    values.unFollowButton = Button("UnFollowButton", at, {0.6f, 0.2f}, {0.2f, 1.3f, 0}, "Unfollow");
    values.logoutButton = Button("LogoutButton", at, {0.6f, 0.2f}, {-0.5f, 1.3f, 0}, "Logout");
    for (VRButton* button : {values.followButton, values.unFollowButton, values.logoutButton}) {
        button->gameObject()->SetActive(false);
    }

    GameObject* tabRow = WindowRect("Tabs", at, {5.0f, 0.3f}, {0, 0.85f, 0});
    const std::vector<std::pair<ProfileWindow::Types, const char*>> tabs = {
        {ProfileWindow::Types::Reaction, "ReactionsTab"},     {ProfileWindow::Types::Bookmarks, "BookmarksTab"},
        {ProfileWindow::Types::Circles, "CirclesTab"},        {ProfileWindow::Types::History, "HistoryTab"},
        {ProfileWindow::Types::Brimtokens, "BrimtokensTab"},
    };
    // Matched to `tabs` by index: entry i is the caption of tab i. A tab added above needs a
    // caption at the same place here, otherwise the loop reads past the end of this array.
    const char* captions[] = {"Reactions", "Bookmarks", "Circles", "History", "Rewards"};
    std::vector<GameObject*> highlights;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        VRButton* tab = Button(tabs[i].second, tabRow->transform(), {0.9f, 0.25f},
                               {-2.0f + static_cast<float>(i), 0, 0}, captions[i]);
        GameObject* highlight = WindowRect("Highlight", tab->transform(), {0.9f, 0.04f}, {0, -0.14f, 0});
        highlight->AddComponent<engine::ui::Image>();
        highlights.push_back(highlight);
        tab->gameObject()->SetActive(false);
        // Pushed in the same pass as its highlight, which keeps index i of the toggler and index i
        // of `values.tabs` on the same tab.
        values.tabs.push_back({tab, tabs[i].first});
    }
    values.toggleToggler = tabRow->AddComponent<ObjectToggler>();
    values.toggleToggler->SetObjects(highlights);

    // Passed as a copy of the shared pointer, not moved, because the feed below needs the same
    // set.
    values.reactions = ProfileSectionsBuilder::BuildReactions(at, reactionSprites);
    values.bookmarks = ProfileSectionsBuilder::BuildBookmarks(at);
    values.history = ProfileSectionsBuilder::BuildHistory(at);
    GameObject* circles = WindowRect("MyCirclePanel", at, {5.4f, 2.4f}, {0, -0.4f, 0});
    circles->SetActive(false);
    // The returned panels are not kept: the window gets only the parent object `circles`, and
    // switching that shows or hides both lists together.
    BuildCircles(circles->transform());
    BuildFeed(circles->transform(), reactionSprites);
    values.myCirclePanel = circles;

    BrimtokensScreens rewards = BrimtokensScreensBuilder::BuildRewardsTab(at);
    values.brimtokensView = rewards.tab;
    values.brimtokensInfo = rewards.info;
    values.bottomPanelTransform = GameObject::Create("BottomPanel", at)->transform();
    // The window is 3.6 high, so its lower edge is at -1.8 and this anchor lies 0.2 below it.
    values.bottomPanelTransform->SetLocalPosition({0, -2, 0});

    auto* profile = window->AddComponent<ProfileWindow>(values);
    // The listeners capture this Ref instead of the raw pointer and test it on every click, so a
    // click that comes when the window is gone does nothing. Only follow and unfollow are
    // connected here; the logout and tab buttons are just handed over in `values`.
    engine::Ref<ProfileWindow> self(profile);
    values.followButton->OnButtonClick.AddPersistentListener([self] {
        if (self) self->FollowUser();
    });
    values.unFollowButton->OnButtonClick.AddPersistentListener([self] {
        if (self) self->UnFollowUser();
    });
    return profile;
}

}  // namespace corvalin
