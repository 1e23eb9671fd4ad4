/*
 * Requests one page of the stored user's reactions at a time and turns the reply into the list's
 * page. Show must store the user before it restarts the list, because LoadFromSocial takes the uid
 * from that field when a page is asked for.
 */
#include "social/profile/ProfileReactionsListView.h"

#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileSectionReactionsAdapter.h"

namespace corvalin {

void ProfileReactionsListView::Show(std::shared_ptr<ProfileItem> profile) {
    _profileItem = std::move(profile);
    ShowFromFirstPage();
}

std::unique_ptr<ProfileReactionsListView::Adapter> ProfileReactionsListView::CreateAdapter() {
    return std::make_unique<ProfileSectionReactionsAdapter>(_reactionSprites);
}

engine::Promise<ProfileReactionsListView::Page> ProfileReactionsListView::LoadFromSocial(SocialApi* socialApi, int page,
                                                                                         int perPage) {
    if (!socialApi) return NoSocialApi();
    Request request = StartRequest();
    // The success callback holds its own copy of the promise, which shares its outcome with the
    // one returned.
    engine::Promise<Page> promise = request.promise;
    socialApi->RequestUserReactions(
        _profileItem ? _profileItem->uid : std::string(),
        [promise](const std::vector<UserReactionItem>& reactions, int pageCount) { promise.Resolve(Page{reactions, pageCount}); },
        std::nullopt, FIELDS, SORT, page, perPage, request.failure);
    return promise;
}

}  // namespace corvalin
