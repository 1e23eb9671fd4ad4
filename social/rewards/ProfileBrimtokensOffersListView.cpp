/*
 * Fetches the whole offers list on each load and lets the shared reply settle the returned promise
 * later, with a page or a failure.
 */
#include "social/rewards/ProfileBrimtokensOffersListView.h"

#include "social/rewards/ProfileSectionBrimtokensOffersAdapter.h"

namespace corvalin {

std::unique_ptr<ProfileBrimtokensOffersListView::Adapter> ProfileBrimtokensOffersListView::CreateAdapter() {
    return std::make_unique<ProfileSectionBrimtokensOffersAdapter>();
}

engine::Promise<ProfileBrimtokensOffersListView::Page> ProfileBrimtokensOffersListView::LoadFromSocial(
    SocialApi* socialApi, int page, int) {
    if (!socialApi) return NoApi();
    const Reply reply = ReplyFor(page);
    // OnList takes its list by value, so the handles are copied but the pages share the offer
    // objects of the reply.
    socialApi->RequestOffers([reply](const BrimtokensOfferItem::List& offers) { reply.OnList(offers); },
                             [reply](const std::string& failure) { reply.OnFailure(failure); }, false);
    return reply.load;
}

}  // namespace corvalin
