/*
 * Shows the window for one video, with a page of recommended videos, a page of comments and a
 * replay button. Open stores the item, resets the page dots and activates the object; the dots
 * then report their page, and those reports start the two requests. Each answer recycles the tiles
 * or rows on show, fills new ones from a pool and passes the page count back to the dots. A
 * request counter per list lets an answer through only if no newer request for that list was made.
 * Closing, replaying or choosing a tile drops the stored item.
 */
#include "sources/recommendations/RecommendationsWindow.h"

#include <algorithm>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "net/request/Constants.h"
#include "social/comments/CommentModel.h"
#include "ui/widgets/ViewExtensions.h"

namespace corvalin {
namespace {

// Skips references whose object has been destroyed and returns raw pointers to the rest, in order.
// The pointers do not keep the objects alive, so callers should use them at once and not store
// them.
template <typename T>
std::vector<T*> Alive(const std::vector<engine::Ref<T>>& items) {
    std::vector<T*> alive;
    for (const engine::Ref<T>& item : items) {
        if (item) alive.push_back(item.get());
    }
    return alive;
}

}  // namespace

RecommendationsWindow::RecommendationsWindow(const SceneValues& values)
    : _videoItemTemplate(values.videoItemTemplate),
      _commentItemTemplate(values.commentItemTemplate),
      _recommendationsContentPanel(values.recommendationsContentPanel),
      _commentsContentPanel(values.commentsContentPanel),
      _titleText(values.titleText),
      _replayPreviewImage(values.replayPreviewImage),
      _bottomPanelTransform(values.bottomPanelTransform),
      _recommendationPages(values.recommendationPages),
      _commentPages(values.commentPages),
      _replayButton(values.replayButton) {}

// Copies the scene references alone. Pools, tiles on show, the current item and the request
// counters belong to one window, so a clone makes its own.
RecommendationsWindow::RecommendationsWindow(const RecommendationsWindow& other)
    : InjectedBehaviour(other),
      IModalViewWindow(other),
      _videoItemTemplate(other._videoItemTemplate),
      _commentItemTemplate(other._commentItemTemplate),
      _recommendationsContentPanel(other._recommendationsContentPanel),
      _commentsContentPanel(other._commentsContentPanel),
      _titleText(other._titleText),
      _replayPreviewImage(other._replayPreviewImage),
      _bottomPanelTransform(other._bottomPanelTransform),
      _recommendationPages(other._recommendationPages),
      _commentPages(other._commentPages),
      _replayButton(other._replayButton) {}

RecommendationsWindow::~RecommendationsWindow() = default;

void RecommendationsWindow::Awake() {
    _modalView = GetComponent<ModalView>();
    if (_modalView) _modalView->SetFadeParams(FadeCanvasParams{0.3f, 0.0f, 1.0f});
    EnsurePools();
    if (_bottomPanelTransform) _bottomPanel = BottomPanel::BackRow(_bottomPanelTransform.get());
    // The listeners hold this reference instead of a bare this, so a report that comes after the
    // window is destroyed does nothing.
    engine::Ref<RecommendationsWindow> self(this);
    // The dots report their page when they become active and when the user turns one.
    if (_recommendationPages) {
        _recommendationPages->OnPageChanged.AddListener([self](int page) {
            if (self) self->RefreshRecommendations(page);
        });
    }
    if (_commentPages) {
        _commentPages->OnPageChanged.AddListener([self](int page) {
            if (self) self->RefreshComments(page);
        });
    }
    if (_replayButton) {
        _replayButton->OnButtonClick.AddListener([self] {
            if (self) self->Replay();
        });
    }
}

// Creates each pool once and may be called repeatedly; the refresh methods call it before every
// request they send. Without a template there is no pool, and answers for that list are ignored.
void RecommendationsWindow::EnsurePools() {
    if (!_videoItemsPool && _videoItemTemplate) {
        _videoItemsPool = std::make_unique<TemplatePool<VideoElementButton>>(
            _videoItemTemplate.get(), _recommendationsContentPanel.get(), POOL_SIZE, 1, true);
    }
    if (!_commentItemsPool && _commentItemTemplate) {
        _commentItemsPool = std::make_unique<TemplatePool<CommentItem>>(
            _commentItemTemplate.get(), _commentsContentPanel.get(), POOL_SIZE, 1, true);
    }
}

// The item has to be stored before the object is activated, because the page reports that
// activation sets off read it for their requests. A null item is allowed and shows an empty title
// in quotes.
void RecommendationsWindow::Open(std::shared_ptr<RemoteVideoItemDescription> item) {
    _videoItemDescription = std::move(item);
    const std::string title = _videoItemDescription ? _videoItemDescription->title : "";
    if (_titleText) _titleText->SetText("\"" + title + "\"");
    // Stops the previous video's preview from arriving late over the new one.
    if (_previewLoading && !_previewLoading.isDone()) AsyncManager::CancelRoutine(_previewLoading);
    const std::string icon = _videoItemDescription ? _videoItemDescription->icon : "";
    if (_replayPreviewImage && ViewExtensions::IsHttpAddress(icon)) {
        _previewLoading = TextureExtensions::GoodOldLoadTexture(_replayPreviewImage.get(), icon);
    }
    // Reset before activation and without a report, so that the request started on activation asks
    // for the reset page and not the one left from the last video.
    for (VRPages* pages : {_recommendationPages.get(), _commentPages.get()}) {
        if (pages) pages->ResetPageAndDotSilently();
    }
    gameObject()->SetActive(true);
    if (_modalView) {
        // The callback holds a checked reference, since the object may be gone by the time the
        // modal view calls it.
        engine::Ref<engine::GameObject> object(gameObject());
        _modalView->ShowModal([object] {
            if (object) object->SetActive(false);
        });
    }
}

// With a modal view the closing is handed to it, and the callback given in Open is what
// deactivates the object. Without one the object is deactivated here directly.
void RecommendationsWindow::CloseModalView() {
    if (_modalView) {
        _modalView->CloseModal();
    } else {
        gameObject()->SetActive(false);
    }
}

void RecommendationsWindow::Close() {
    CloseModalView();
    _videoItemDescription.reset();
}

void RecommendationsWindow::Replay() {
    // The local copy keeps the item alive and unchanged through the navigation call, even if that
    // call leads back into Close and clears the member.
    std::shared_ptr<RemoteVideoItemDescription> item = _videoItemDescription;
    if (item && _navigation) _navigation->OpenVideoPlayerWindow(item);
    CloseModalView();
    _videoItemDescription.reset();
}

// Asks for one page and swaps the tiles when the answer comes. Until then, and after a failure,
// which is just logged, the old tiles stay. A negative page is sent as 0.
void RecommendationsWindow::RefreshRecommendations(int page) {
    if (!_socialApi) return;
    EnsurePools();
    const std::string resourceId = _videoItemDescription ? _videoItemDescription->schemeId() : "";
    engine::Ref<RecommendationsWindow> self(this);
    // Numbers the request so that late answers can be told apart. If requests 5 and 6 are both
    // open, the answer to 5 is dropped whichever comes first. The number rises even if the request
    // later fails, so an older answer is not shown in its place.
    const std::uint64_t request = ++_recommendationsRequest;
    _socialApi->RequestRecommendations(
        [self, request](const SocialApi::List<RemoteVideoItemDescription>& items, int pageCount) {
            if (!self || !self->_videoItemsPool || request != self->_recommendationsRequest) return;
            // Old tiles go back before new ones are taken, so the pool can hand the same instances
            // out again. Tiles destroyed in the meantime are skipped.
            for (VideoElementButton* tile : Alive(self->_currentActiveVideoItems)) {
                tile->Unbind();
                self->_videoItemsPool->RecycleInstance(engine::Ref<VideoElementButton>(tile));
            }
            self->_currentActiveVideoItems.clear();
            for (const std::shared_ptr<RemoteVideoItemDescription>& item : items) {
                if (!item) continue;
                VideoElementButton* tile = self->_videoItemsPool->ObtainInstance();
                tile->Init(*item);
                // A pooled tile still carries the listener of the video it showed before; without
                // this, one click would open both videos.
                tile->OnButtonClick.RemoveAllListeners();
                // The listener shares ownership of the item, so a click still has it after the
                // answer's list is gone.
                tile->OnButtonClick.AddListener([self, item] {
                    if (!self) return;
                    if (self->_navigation) self->_navigation->OpenVideoPlayerWindow(item);
                    self->CloseModalView();
                    self->_videoItemDescription.reset();
                });
                self->_currentActiveVideoItems.emplace_back(tile);
            }
            if (self->_recommendationPages) self->_recommendationPages->SetTotalPages(pageCount);
        },
        resourceId, RECOMMENDATIONS, RECOMMENDATION_FIELDS, std::max(0, page), RECOMMENDATIONS_PER_PAGE,
        [](const std::string& error) { AppLog::e(TAG, engine::Clip(error)); });
}

// Works as RefreshRecommendations does, but with its own counter, so turning a page of comments
// does not discard a pending answer for the videos.
void RecommendationsWindow::RefreshComments(int page) {
    if (!_socialApi) return;
    EnsurePools();
    const std::string resourceId = _videoItemDescription ? _videoItemDescription->schemeId() : "";
    engine::Ref<RecommendationsWindow> self(this);
    const std::uint64_t request = ++_commentsRequest;
    _socialApi->RequestComments(
        [self, request](const SocialApi::List<CommentModel>& comments, std::int64_t pageCount) {
            if (!self || !self->_commentItemsPool || request != self->_commentsRequest) return;
            // Rows need no unbinding: the next Init rewrites their texts and cancels an avatar
            // load still running.
            for (CommentItem* row : Alive(self->_currentActiveCommentItems)) {
                self->_commentItemsPool->RecycleInstance(engine::Ref<CommentItem>(row));
            }
            self->_currentActiveCommentItems.clear();
            for (const std::shared_ptr<CommentModel>& comment : comments) {
                if (!comment) continue;
                CommentItem* row = self->_commentItemsPool->ObtainInstance();
                // A comment without a profile asks for the avatar of an empty uid.
                const std::string uid = comment->profileItem ? comment->profileItem->uid : "";
                row->Init(comment, Networking::Constants::GetAvatarUrl(uid));
                self->_currentActiveCommentItems.emplace_back(row);
            }
            if (self->_commentPages) self->_commentPages->SetTotalPages(static_cast<int>(pageCount));
        },
        resourceId, "", COMMENTS_SORT, "", "", std::max(0, page), COMMENTS_PER_PAGE,
        [](const std::string& error) { AppLog::e(TAG, engine::Clip(error)); });
}

std::vector<VideoElementButton*> RecommendationsWindow::currentActiveVideoItems() const {
    return Alive(_currentActiveVideoItems);
}

std::vector<CommentItem*> RecommendationsWindow::currentActiveCommentItems() const {
    return Alive(_currentActiveCommentItems);
}

// Points a clone's references at the clone's own objects. It must cover the same ten members as
// the copy constructor: one left out would keep pointing at the original window's widget.
void RecommendationsWindow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_videoItemTemplate);
    map.Remap(_commentItemTemplate);
    map.Remap(_recommendationsContentPanel);
    map.Remap(_commentsContentPanel);
    map.Remap(_titleText);
    map.Remap(_replayPreviewImage);
    map.Remap(_bottomPanelTransform);
    map.Remap(_recommendationPages);
    map.Remap(_commentPages);
    map.Remap(_replayButton);
}

}  // namespace corvalin
