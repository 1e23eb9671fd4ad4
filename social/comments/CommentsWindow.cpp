/*
 * Feeds one server page of comments at a time into rows owned by the paginated base class and
 * supplies the motion between pages. LoadPage stores a reply in `_comments` and `_totalPages`
 * before it reports success, and CheckBoundaries and Bind then read that stored page by index.
 * Init must have measured the resting place and the two side positions before the animation steps
 * can slide the list; without them nothing moves. Open and Close go through the ModalView that
 * Build attaches and Awake looks up, and fall back to plain activation when there is none.
 */
#include "social/comments/CommentsWindow.h"

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "net/request/Constants.h"
#include "social/comments/CommentModel.h"
#include "social/comments/CommentsLayout.h"
#include "social/profile/ProfileItem.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

namespace {

using engine::GameObject;

constexpr float DOTS_Y = -0.95f;
constexpr float BOTTOM_ROW_Y = -1.3f;

}  // namespace

CommentsWindow::CommentsWindow(const SceneValues& values)
    : AbstractPaginatedMenu<CommentItem>(values),
      _canvasGroup(values.canvasGroup),
      _bottomPanelTransform(values.bottomPanelTransform),
      _animationDuration(values.animationDuration),
      _horizontalSlideAmount(values.horizontalSlideAmount) {}

// Copies just what the scene set. The loaded comments, the video, the modal view, the measured
// positions and the bottom panel start empty in the copy, which gets its own from Awake, Init and
// Open. The two copied references still point at the source's objects until RemapReferences runs.
CommentsWindow::CommentsWindow(const CommentsWindow& other)
    : AbstractPaginatedMenu<CommentItem>(other),
      IModalViewWindow(other),
      _canvasGroup(other._canvasGroup),
      _bottomPanelTransform(other._bottomPanelTransform),
      _animationDuration(other._animationDuration),
      _horizontalSlideAmount(other._horizontalSlideAmount) {}

// Defaulted here because the header only forward-declares BottomPanel, and the unique_ptr holding
// it needs the complete type to delete it.
CommentsWindow::~CommentsWindow() = default;

CommentsWindow* CommentsWindow::Build(engine::Transform* parent,
                                      std::shared_ptr<const ReactionSprites> reactionSprites) {
    GameObject* window = CommentsLayout::Rect("CommentsWindow", parent, {2.4f, 2.4f}, {0, 0});
    window->SetActive(false);
    window->transform()->SetLocalPosition({0, 0, -0.2f});
    window->AddComponent<ModalView>(window, std::vector<engine::Ref<CanvasGroupDisabler>>{});
    GameObject* list = CommentsLayout::Rect("Comments", window->transform(),
                                            {CommentItem::ROW_WIDTH, CommentItem::ROW_HEIGHT * PER_PAGE}, {0, 0.1f});
    list->AddComponent<engine::ui::VerticalLayoutGroup>();

    // Collects the pieces for the constructor, which copies them, so each value has to be set
    // before the AddComponent call at the end.
    SceneValues values;
    // The canvas group sits on the list, not on the window, so the dots, the error display and the
    // bottom row keep their place and opacity while the rows fade and slide.
    values.canvasGroup = list->AddComponent<engine::CanvasGroup>();
    values.holder = list;
    values.pages = PageDotsBuilder::Build(window->transform(), 3, CommentItem::ROW_WIDTH, DOTS_Y);
    CommentItem* item = CommentItem::Build(window->transform(), std::move(reactionSprites));
    item->gameObject()->SetActive(false);
    values.itemTemplate = item;
    GameObject* error = CommentsLayout::Rect("Error", window->transform(), {CommentItem::ROW_WIDTH, 0.6f}, {0, 0.1f});
    error->SetActive(false);
    values.errorHandlingSettings.ErrorDataHolder = error;
    values.errorHandlingSettings.ErrorText = error->AddComponent<engine::ui::Text>();
    values.bottomPanelTransform =
        CommentsLayout::Rect("BottomPanel", window->transform(), {1, 0.3f}, {0, BOTTOM_ROW_Y})->transform();
    return window->AddComponent<CommentsWindow>(values);
}

void CommentsWindow::Awake() {
    AbstractPaginatedMenu<CommentItem>::Awake();
    _modalView = GetComponent<ModalView>();
    if (_modalView) _modalView->SetFadeParams(FadeCanvasParams{0.3f, 0.2f, 1.0f});
    // Built once; a second Awake keeps the existing panel. Without an anchor the row hangs from
    // the window's own transform.
    if (!_bottomPanel)
        _bottomPanel = BottomPanel::BackRow(_bottomPanelTransform ? _bottomPanelTransform.get() : transform());
}

// Records the resting position and the points one slide amount to either side. With the list at x
// = 0 and an amount of 1, left is x = -1 and right is x = 1. The list must be at rest when this
// runs, or a mid-slide position would become the normal one. Without a canvas group the transform
// stays empty and both animation steps do nothing.
void CommentsWindow::Init() {
    if (!_canvasGroup) return;
    _canvasGroupTransform = _canvasGroup->transform();
    _normalPosition = _canvasGroupTransform->position();
    _positionAtLeft = _normalPosition + engine::Vector3(-1, 0, 0) * _horizontalSlideAmount;
    _positionAtRight = _normalPosition + engine::Vector3(1, 0, 0) * _horizontalSlideAmount;
}

// The video is stored before the restart and the activation, so a load started by either already
// asks for the new one.
void CommentsWindow::Open(std::shared_ptr<RemoteVideoItemDescription> videoItemDescription) {
    _videoItemDescription = std::move(videoItemDescription);
    // Another video's page numbers mean nothing here: the list starts at the first page.
    RestartAtFirstPage();
    gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object(gameObject());
    if (_modalView) {
        // This callback is what deactivates the window on the modal path, since Close then only
        // calls CloseModal. It holds a Ref and tests it because the window may be gone by the time
        // it runs.
        _modalView->ShowModal([object] {
            if (object) object->SetActive(false);
        });
    }
}

void CommentsWindow::Close() {
    if (_modalView) {
        _modalView->CloseModal();
    } else {
        gameObject()->SetActive(false);
    }
}

// Takes a time from 0 to 1. Going from page 1 to page 2 with a slide amount of 1, time 0.25 gives
// alpha 0.75 and an offset of -0.25 in x. When both page numbers are equal, as in a reload, the
// list fades in place.
void CommentsWindow::AnimateBeforeLoad(float animationTime) {
    if (_canvasGroup) _canvasGroup->SetAlpha(1 - animationTime);
    // Going out: to the left for a later page, to the right for an earlier one.
    if (!_canvasGroupTransform || CurrentPage() == PreviousPage()) return;
    const engine::Vector3& to = CurrentPage() > PreviousPage() ? _positionAtLeft : _positionAtRight;
    _canvasGroupTransform->SetPosition(engine::Vector3::Lerp(_normalPosition, to, animationTime));
}

// Mirrors the step before the load and ends exactly on the normal position. For a later page, time
// 0.25 gives alpha 0.25 and an offset of +0.75 in x with a slide amount of 1.
void CommentsWindow::AnimateAfterLoad(float animationTime) {
    if (_canvasGroup) _canvasGroup->SetAlpha(animationTime);
    // Coming in: from the right for a later page, from the left for an earlier one.
    if (!_canvasGroupTransform || CurrentPage() == PreviousPage()) return;
    const engine::Vector3& from = CurrentPage() > PreviousPage() ? _positionAtRight : _positionAtLeft;
    _canvasGroupTransform->SetPosition(engine::Vector3::Lerp(from, _normalPosition, animationTime));
}

void CommentsWindow::LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    CheckDependencies();
    // Without a video or the service no request goes out, and the failure is reported at once,
    // before this call returns.
    if (!_socialApi || !_videoItemDescription) {
        if (onFailure) onFailure("no video to list the comments of");
        return;
    }
    // A reply that arrives after the window is destroyed is dropped without calling onSuccess.
    engine::Ref<CommentsWindow> self(this);
    _socialApi->RequestComments(
        [self, onSuccess](const SocialApi::List<CommentModel>& comments, std::int64_t pageCount) {
            if (!self) return;
            // Both fields are replaced before onSuccess, because rows bound from it read them. A
            // failed request leaves the previous page's values in place.
            self->_comments = comments;
            self->_totalPages = static_cast<int>(pageCount);
            if (onSuccess) onSuccess();
        },
        _videoItemDescription->schemeId(), "", SORT, "", "", page, PER_PAGE,
        [onFailure](const std::string& error) {
            AppLog::e(TAG, engine::Clip(error));
            if (onFailure) onFailure(error);
        });
}

// Ids index the loaded page, not the whole list: a last page with 3 comments accepts 0 to 2 and
// refuses 3 and 4.
bool CommentsWindow::CheckBoundaries(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < _comments.size();
}

void CommentsWindow::Bind(CommentItem* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    const std::shared_ptr<CommentModel>& comment = _comments[static_cast<std::size_t>(id)];
    // A missing comment or profile gives an empty uid instead of a null dereference; the row is
    // still initialised with whatever the entry holds.
    const std::string uid = comment && comment->profileItem ? comment->profileItem->uid : std::string();
    item->Init(comment, Networking::Constants::GetAvatarUrl(uid));
}

// Points a cloned window at its own list and anchor instead of the source's. The other references
// are not copied by the copy constructor, so they need no remapping.
void CommentsWindow::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<CommentItem>::RemapReferences(map);
    map.Remap(_canvasGroup);
    map.Remap(_bottomPanelTransform);
}

}  // namespace corvalin
