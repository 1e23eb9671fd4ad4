/*
 * Shows a list of comments page by page in a window that stays around the camera and turns after
 * the gaze. Open stores the comments and places the window; the paging overrides then serve pages
 * from that stored list without any request. Bind and Unbind connect the rows to the comments by
 * index, and Tick moves the window through Follow.
 */
#include "gallery/vimbla/VimblaComments.h"

#include "core/util/CameraUtils.h"
#include "engine/kernel/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "gallery/vimbla/CommentInfo.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

namespace {

constexpr float LIST_WIDTH = 1.6f;
constexpr float ROW_STEP = 0.26f;
constexpr float DOTS_Y = -0.8f;
constexpr float BOTTOM_ROW_Y = -1.1f;

engine::RectTransform* CommentsRectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

// The camera's forward direction with its vertical part removed.
engine::Vector3 FlatForward(const engine::Transform& camera) {
    // The result is not normalized and gets shorter as the camera tilts up or down; the callers
    // use only its direction.
    engine::Vector3 flat = camera.forward();
    flat.y = 0;
    return flat;
}

}  // namespace

VimblaComments::VimblaComments(const SceneValues& values)
    : AbstractPaginatedMenu<VimblaCommentItem>(values),
      _transitionScale(values.transitionScale),
      _canvasGroup(values.canvasGroup),
      _followingPowerCurve(values.followingPowerCurve),
      _bottomPanelTransform(values.bottomPanelTransform) {}

// _comments and _bottomPanel are not copied here: a copy gets its comments from its own Open and
// its panel from its own Awake.
VimblaComments::VimblaComments(const VimblaComments& other)
    : AbstractPaginatedMenu<VimblaCommentItem>(other),
      IWindow(other),
      _transitionScale(other._transitionScale),
      _canvasGroup(other._canvasGroup),
      _followingPowerCurve(other._followingPowerCurve),
      _bottomPanelTransform(other._bottomPanelTransform) {}

VimblaComments::~VimblaComments() = default;

VimblaComments* VimblaComments::Build(engine::Transform* parent, const char* name) {
    using engine::GameObject;
    GameObject* window = GameObject::Create<engine::RectTransform>(name, parent);
    window->SetActive(false);
    GameObject* list = GameObject::Create<engine::RectTransform>("Comments", window->transform());
    CommentsRectOf(list)->SetSizeDelta({LIST_WIDTH, ROW_STEP * PER_PAGE});
    list->AddComponent<engine::ui::VerticalLayoutGroup>();

    SceneValues values;
    values.canvasGroup = list->AddComponent<engine::CanvasGroup>();
    values.holder = list;
    values.pages = PageDotsBuilder::Build(window->transform(), 3, LIST_WIDTH, DOTS_Y);
    // The template hangs under the window and not under the list, so the list's layout group does
    // not count it as a row.
    VimblaCommentItem* item = VimblaCommentItem::Build(window->transform());
    item->gameObject()->SetActive(false);
    values.itemTemplate = item;

    GameObject* error = GameObject::Create<engine::RectTransform>("Error", window->transform());
    error->SetActive(false);
    values.errorHandlingSettings.ErrorDataHolder = error;
    values.errorHandlingSettings.ErrorText = error->AddComponent<engine::ui::Text>();

    GameObject* bottom = GameObject::Create<engine::RectTransform>("BottomPanel", window->transform());
    CommentsRectOf(bottom)->SetAnchoredPosition({0, BOTTOM_ROW_Y});
    values.bottomPanelTransform = bottom->transform();
    // Flat (0) up to a sixth of a turn, then easing up to 1 when the gaze is behind the window.
    values.followingPowerCurve = engine::AnimationCurve{{0, 0}, {1.0f / 6, 0}, {1, 1}};
    return window->AddComponent<VimblaComments>(values);
}

// The copied references still point at the original's children; remapping makes a cloned window
// fade and anchor its own.
void VimblaComments::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<VimblaCommentItem>::RemapReferences(map);
    map.Remap(_canvasGroup);
    map.Remap(_bottomPanelTransform);
}

void VimblaComments::Awake() {
    AbstractPaginatedMenu<VimblaCommentItem>::Awake();
    // A repeated Awake keeps the panel that is already there.
    if (_bottomPanel) return;
    engine::Transform* anchor = _bottomPanelTransform ? _bottomPanelTransform.get() : transform();
    _bottomPanel = BottomPanel::BackRow(anchor);
}

void VimblaComments::Open(const Comments& comments) {
    _comments = comments;
    engine::Transform* camera = CameraUtils::CameraTransform();
    if (!camera) return;
    transform()->SetRotation(engine::Quaternion::LookRotation(FlatForward(*camera), engine::Vector3::up()));
    // Takes the camera's full position, height included. Follow later keeps that height and
    // updates only x and z.
    transform()->SetPosition(camera->position());
}

// Rounds up: if PER_PAGE were 5, 10 comments would give 2 pages and 11 would give 2 + 1 = 3. No
// comments give 0 pages.
int VimblaComments::TotalPages() const {
    const int total = TotalCount();
    return total / PER_PAGE + (total % PER_PAGE != 0 ? 1 : 0);
}

void VimblaComments::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

// Fades the list out as the time runs from 0 to 1; AnimateAfterLoad fades it back in over the same
// range.
void VimblaComments::AnimateBeforeLoad(float animationTime) { SetAlpha(1 - animationTime); }

void VimblaComments::AnimateAfterLoad(float animationTime) { SetAlpha(animationTime); }

// The page number is ignored because all comments are already in memory. The callback runs before
// this returns, and an empty list counts as a failure with NOTHING_TO_SHOW.
void VimblaComments::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    if (!_comments.empty()) {
        if (onSuccess) onSuccess();
    } else if (onFailure) {
        onFailure(NOTHING_TO_SHOW);
    }
}

bool VimblaComments::CheckBoundaries(int id) const { return id >= 0 && id < TotalCount(); }

void VimblaComments::Bind(VimblaCommentItem* item, int id) {
    // The id indexes _comments directly below, so TotalCount must not exceed the list's size.
    if (!item || !CheckBoundaries(id)) return;
    item->Init(_comments[static_cast<std::size_t>(id)]);
    // The row takes the list's rotation, so it faces the same way after the window has turned.
    if (holder()) item->transform()->SetRotation(holder()->transform()->rotation());
}

void VimblaComments::Unbind(VimblaCommentItem* item) {
    if (item) item->Cleanup();
}

void VimblaComments::Tick() {
    engine::Transform* camera = CameraUtils::CameraTransform();
    if (camera) Follow(*camera);
}

void VimblaComments::Follow(const engine::Transform& camera) {
    const engine::Vector3 flat = FlatForward(camera);
    const engine::Quaternion target = engine::Quaternion::LookRotation(flat, engine::Vector3::up());
    engine::Transform* own = transform();
    const engine::Vector3 cameraPosition = camera.position();
    // Done on every tick, before the angle is looked at, so the window moves along with the camera
    // even when it does not turn. Its own height stays.
    own->SetPosition({cameraPosition.x, own->position().y, cameraPosition.z});
    const float angle = engine::Vector3::Angle(own->forward(), flat);
    // Maps 0 to 180 degrees onto 0 to 1. With the curve from Build, 30 degrees gives 1/6 and so
    // factor 0, while 180 degrees gives 1, a full turn in one tick.
    const float factor = _followingPowerCurve.Evaluate(engine::Mathf::Clamp01(angle / 180));
    if (factor <= EPSILON) return;
    // Each tick covers a fraction of the angle still left, so the turn slows down as the window
    // nears the gaze.
    own->SetRotation(engine::Quaternion::Slerp(own->rotation(), target, factor));
    const float distance = _viewDistanceSettings ? _viewDistanceSettings->ViewDistance() : 0.0f;
    // Uses the forward direction after the turn. A view distance of 2 and a scale of 0.5 put the
    // window 1 unit ahead of the camera; x and z were reset above, so the offset does not add up
    // over ticks. Without settings the distance is 0 and nothing moves.
    own->SetPosition(own->position() + own->forward() * distance * _transitionScale);
}

}  // namespace corvalin
