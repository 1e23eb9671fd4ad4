/*
 * Puts together each tab's object tree in code, with the shared pieces made by small helpers and
 * the differing row parts by the Build methods. Each Build method goes from the outside in: an
 * inactive list object, the common parts, an inactive row with its view component as the template,
 * and last the list component, which takes the collected values in its constructor. Positions are
 * local to the parent object.
 */
#include "social/profile/ProfileSectionsBuilder.h"

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/l10n/LocalisedText.h"
#include "ui/menus/PageDotsBuilder.h"

namespace corvalin {
namespace {

// The grid's cells, the row's rect and its collider all use these two values, so they stay in step
// when one changes.
constexpr float ROW_WIDTH = 0.6f;
constexpr float ROW_HEIGHT = 0.45f;

// Creates the object with a RectTransform from the start, which is what makes the downcast of its
// transform valid.
engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition,
                            engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->SetSizeDelta(size);
    rect->SetLocalPosition(localPosition);
    return rect;
}

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition) {
    auto* label = Rect(parent, name, localPosition, {ROW_WIDTH, 0.08f})->gameObject()->AddComponent<engine::ui::Text>();
    // A twelfth of the row width: 0.6 / 12 = 0.05, which fits the label's height of 0.08.
    label->SetFontSize(ROW_WIDTH / 12);
    return label;
}

// A row object, inactive (a template), whose whole face is the button.
engine::RectTransform* Row(engine::Transform* parent, const char* name) {
    engine::RectTransform* row = Rect(parent, name, {0, 0, 0}, {ROW_WIDTH, ROW_HEIGHT});
    row->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({ROW_WIDTH, ROW_HEIGHT, 0.05f});
    row->gameObject()->SetActive(false);
    return row;
}

BaseUserView::SceneValues BaseRow(engine::RectTransform* row) {
    BaseUserView::SceneValues values;
    // With centred pivots the picture is 0.6 by 0.3 and reaches from -0.1 to 0.2 in height; the
    // title, centred at -0.18 and 0.08 high, lies below it from -0.22 to -0.14, just inside the
    // row's lower edge at -0.225.
    values.videoThumbnail = Rect(row, "Thumbnail", {0, 0.05f, 0}, {ROW_WIDTH, ROW_WIDTH / 2})
                                ->gameObject()
                                ->AddComponent<engine::ui::RawImage>();
    values.videoTitleText = Label(row, "Title", {0, -ROW_HEIGHT * 0.4f, 0});
    values.button = row->gameObject()->AddComponent<VRButton>();
    return values;
}

// The parts every list shares, under its own object `list`.
template <typename SceneValues>
SceneValues ListParts(engine::GameObject* list, int columns) {
    SceneValues values;
    // Three columns need 3 * 0.6 + 2 * 0.1 = 2.0 and so fit the width of 2.1; three rows take 3 *
    // 0.45 + 2 * 0.1 = 1.55. A wider row or a fourth column would need a wider holder.
    engine::RectTransform* content = Rect(list->transform(), "Content", {0, 0.2f, 0}, {2.1f, 2.1f});
    auto* grid = content->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize({ROW_WIDTH, ROW_HEIGHT});
    grid->SetSpacing({0.1f, 0.1f});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    values.holder = content->gameObject();
    // The group sits on the content alone, so fading it leaves the loading label and the error
    // text, which hang under the list, at their own alpha.
    values.canvasGroup = content->gameObject()->AddComponent<engine::CanvasGroup>();
    values.pages = PageDotsBuilder::Build(list->transform(), 5, 2.2f, -0.95f);
    engine::ui::Text* loading = Label(list->transform(), "Loading", {0, 0.2f, 0});
    loading->gameObject()->AddComponent<LocalisedText>("loading");
    values.loadingText = loading;
    engine::GameObject* error = engine::GameObject::Create("Error", list->transform());
    error->SetActive(false);
    values.errorHandlingSettings.ErrorDataHolder = error;
    values.errorHandlingSettings.ErrorText = Label(error->transform(), "ErrorText", {0, 0.2f, 0});
    return values;
}

engine::GameObject* ListObject(engine::Transform* parent, const char* name) {
    engine::GameObject* list = engine::GameObject::Create<engine::RectTransform>(name, parent);
    // Switched off before the list component is added, so no page is loaded until the list is
    // activated.
    list->SetActive(false);
    return list;
}

}  // namespace

ProfileReactionsListView* ProfileSectionsBuilder::BuildReactions(engine::Transform* parent,
                                                                 std::shared_ptr<ReactionSprites> sprites) {
    engine::GameObject* list = ListObject(parent, "ProfileReactionsList");
    auto values = ListParts<ProfileReactionsListView::SceneValues>(list, 3);
    engine::RectTransform* row = Row(list->transform(), "ReactionRow");
    BaseUserView::SceneValues base = BaseRow(row);
    // Centred at (0.24, 0.1575), the icon stays within the row's half size of 0.3 by 0.225 and
    // overlaps the picture's upper corner.
    auto* reaction = Rect(row, "Reaction", {ROW_WIDTH * 0.4f, ROW_HEIGHT * 0.35f, 0}, {0.08f, 0.08f})
                         ->gameObject()
                         ->AddComponent<engine::ui::Image>();
    values.viewTemplate = row->gameObject()->AddComponent<UserReactionView>(base, reaction);
    return list->AddComponent<ProfileReactionsListView>(values, std::move(sprites));
}

ProfileBookmarksListView* ProfileSectionsBuilder::BuildBookmarks(engine::Transform* parent) {
    engine::GameObject* list = ListObject(parent, "ProfileBookmarksList");
    auto values = ListParts<ProfileBookmarksListView::SceneValues>(list, 3);
    engine::RectTransform* row = Row(list->transform(), "BookmarkRow");
    values.viewTemplate = row->gameObject()->AddComponent<UserBookmarkView>(BaseRow(row));
    return list->AddComponent<ProfileBookmarksListView>(values);
}

ProfileHistoryListView* ProfileSectionsBuilder::BuildHistory(engine::Transform* parent) {
    engine::GameObject* list = ListObject(parent, "ProfileHistoryList");
    auto values = ListParts<ProfileHistoryListView::SceneValues>(list, 2);
    engine::RectTransform* row = Row(list->transform(), "HistoryRow");
    UserHistoryView::SceneValues parts;
    parts.image = Rect(row, "Image", {0, 0.05f, 0}, {ROW_WIDTH, ROW_WIDTH / 2})->gameObject()->AddComponent<engine::ui::RawImage>();
    parts.text = Label(row, "Text", {0, -ROW_HEIGHT * 0.3f, 0});
    parts.time = Label(row, "Time", {0, -ROW_HEIGHT * 0.45f, 0});
    parts.button = row->gameObject()->AddComponent<VRButton>();
    values.viewTemplate = row->gameObject()->AddComponent<UserHistoryView>(parts);
    return list->AddComponent<ProfileHistoryListView>(values);
}

}  // namespace corvalin
