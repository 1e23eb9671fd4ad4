/*
 * Loads one page of the feed at a time and puts its items on rows that open the player. LoadPage
 * checks the token, sends the query and, when a reply brings items, stores them with the page
 * count before it reports success; CheckBoundaries and Bind then read that stored page. Bind and
 * Unbind both clear a row's click listeners, so a reused row never keeps an earlier video.
 */
#include "sources/home/FeedPanel2.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "net/records/FeedItem.h"
#include "sources/home/FeedQuery.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

FeedPanel2::FeedPanel2(const SceneValues& values)
    : AbstractPaginatedMenu<VRFeedElement>(values),
      _canvasGroup(values.canvasGroup),
      _animationDuration(values.animationDuration) {}

// Copies the scene values only. The items, the loaded flag and the page count start from their
// defaults, and the injected members are built for the copy itself, so a clone has to load its own
// page.
FeedPanel2::FeedPanel2(const FeedPanel2& other)
    : AbstractPaginatedMenu<VRFeedElement>(other),
      _canvasGroup(other._canvasGroup),
      _animationDuration(other._animationDuration) {}

void FeedPanel2::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<VRFeedElement>::RemapReferences(map);
    map.Remap(_canvasGroup);
}

void FeedPanel2::AnimateBeforeLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(1 - t);
}

void FeedPanel2::AnimateAfterLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(t);
}

void FeedPanel2::LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    if (!_networkingManager || _networkingManager->Token().empty() || !_socialApi) {
        if (onFailure) onFailure(NOT_AUTHORIZED);
        return;
    }
    // The reply may come after the panel is gone, so the callback holds a Ref and tests it first.
    engine::Ref<FeedPanel2> self(this);
    _socialApi->RequestFeed(
        [self, onSuccess, onFailure](const SocialApi::List<FeedItem>& items, int pageCount) {
            if (!self) return;
            // An empty reply counts as a failure and leaves the earlier items and page count
            // untouched.
            if (items.empty()) {
                if (onFailure) onFailure(NOTHING_TO_SHOW);
                return;
            }
            self->_feedItems = items;
            self->_hasItems = true;
            self->SetTotalPages(pageCount);
            if (onSuccess) onSuccess();
        },
        "", std::nullopt, FeedQuery::FILTER, FeedQuery::FIELDS, FeedQuery::SORT, page, FeedQuery::PER_PAGE,
        [onFailure](const std::string& error) {
            if (onFailure) onFailure(error);
            AppLog::e(TAG, engine::Clip(error));
        });
}

bool FeedPanel2::CheckBoundaries(int id) const {
    return _hasItems && id >= 0 && id < static_cast<int>(_feedItems.size());
}

// `id` counts within the held page, not the whole feed: with two items held, 0 and 1 bind and 2 is
// ignored.
void FeedPanel2::Bind(VRFeedElement* row, int id) {
    if (!row || !CheckBoundaries(id)) return;
    row->transform()->SetLocalRotation(engine::Quaternion::identity());
    row->Init(*_feedItems[static_cast<std::size_t>(id)]);
    row->OnButtonClick.RemoveAllListeners();
    engine::Ref<FeedPanel2> self(this);
    // Read after Init, so that the listener captures the video of the item just bound.
    std::shared_ptr<RemoteVideoItemDescription> video = row->videoItemDescription();
    row->OnButtonClick.AddListener([self, video] {
        if (self && video && self->_navigation) self->_navigation->OpenVideoPlayerWindow(video);
    });
}

void FeedPanel2::Unbind(VRFeedElement* row) {
    if (!row) return;
    row->Unbind();
    row->OnButtonClick.RemoveAllListeners();
}

}  // namespace corvalin
