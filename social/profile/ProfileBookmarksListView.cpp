/*
 * Loads bookmark pages under the current filter and turns each reply into a promise for the
 * section list. The filter string is the one piece of state: OnEnable and SetVideoType write it,
 * and the next LoadFromSocial reads it.
 */
#include "social/profile/ProfileBookmarksListView.h"

#include "social/profile/ProfileSectionBookmarksAdapter.h"

namespace corvalin {

void ProfileBookmarksListView::SetVideoType(bool isVideo) {
    _filters = isVideo ? VIDEO_FILTER : TEXT_FILTER;
    UpdateActivePage();
}

void ProfileBookmarksListView::OnEnable() {
    // Set before the base class enables the list, so the load this starts already asks for videos.
    _filters = VIDEO_FILTER;
    ProfileSectionList::OnEnable();
}

std::unique_ptr<ProfileBookmarksListView::Adapter> ProfileBookmarksListView::CreateAdapter() {
    return std::make_unique<ProfileSectionBookmarksAdapter>();
}

engine::Promise<ProfileBookmarksListView::Page> ProfileBookmarksListView::LoadFromSocial(SocialApi* socialApi, int page,
                                                                                         int perPage) {
    if (!socialApi) return NoSocialApi();
    Request request = StartRequest();
    engine::Promise<Page> promise = request.promise;
    engine::Ref<ProfileBookmarksListView> self(this);
    socialApi->RequestBookmarks(
        [self, promise](const SocialApi::List<BookmarkItem>& bookmarks, int pageCount) {
            if (!bookmarks.empty()) {
                promise.Resolve(Page{bookmarks, pageCount});
                return;
            }
            // The label is touched only while the list exists, but the promise is rejected either
            // way, so whoever waits on it gets an answer.
            if (self) self->HideLoadingLabel();
            promise.Reject(engine::Exception(NOTHING_TO_SHOW));
        },
        "", SORT, _filters, page, perPage, request.failure);
    return promise;
}

}  // namespace corvalin
