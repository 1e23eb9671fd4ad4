/*
 * Requests pages of the own log history and hands each reply to the section list as a promise. The
 * filter is a constant on "$me", so nothing about the profile being viewed enters the request.
 */
#include "social/profile/ProfileHistoryListView.h"

#include <string>

#include "core/async/AppLog.h"
#include "social/profile/ProfileSectionHistoryAdapter.h"

namespace corvalin {

std::unique_ptr<ProfileHistoryListView::Adapter> ProfileHistoryListView::CreateAdapter() {
    return std::make_unique<ProfileSectionHistoryAdapter>();
}

engine::Promise<ProfileHistoryListView::Page> ProfileHistoryListView::LoadFromSocial(SocialApi* socialApi, int page,
                                                                                     int perPage) {
    if (!socialApi) return NoSocialApi();
    Request request = StartRequest();
    engine::Promise<Page> promise = request.promise;
    // The success callback captures the promise and not the list, so it can settle after the list
    // is gone. An empty reply resolves too, with no entries.
    socialApi->RequestLogHistory(
        [promise](const SocialApi::List<LogHistoryItem>& entries, int pageCount) {
            AppLog::d("ProfileHistoryListView", "History page: " + std::to_string(entries.size()) + " entries of " +
                                                    std::to_string(pageCount) + " pages");
            promise.Resolve(Page{entries, pageCount});
        },
        SORT, FILTER, page, perPage, request.failure);
    return promise;
}

}  // namespace corvalin
