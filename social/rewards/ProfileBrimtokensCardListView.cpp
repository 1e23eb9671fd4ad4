/*
 * Loads the vendors as one flat list and hands it to the shared reply, which cuts out the asked
 * page. The denominations view and the e-mail form are given to the adapter and closed again when
 * the list is disabled.
 */
#include "social/rewards/ProfileBrimtokensCardListView.h"

#include "social/rewards/ProfileSectionBrimtokensCardAdapter.h"

namespace corvalin {

std::unique_ptr<ProfileBrimtokensCardListView::Adapter> ProfileBrimtokensCardListView::CreateAdapter() {
    return std::make_unique<ProfileSectionBrimtokensCardAdapter>(_content.get(), _redeemCardView.get(),
                                                                 _sendEmailView.get());
}

engine::Promise<ProfileBrimtokensCardListView::Page> ProfileBrimtokensCardListView::LoadFromSocial(
    SocialApi* socialApi, int page, int) {
    if (!socialApi) return NoApi();
    const Reply reply = ReplyFor(page);
    socialApi->RequestAvailableCardsToRedeem(
        [reply](const BrimtokensRedeemCardItem::Map& vendors) {
            std::vector<BrimtokensRedeemCardItem> all;
            // This order, not the map's, decides the paging, and a kind absent from the reply is
            // skipped. With 3 shops and 2 charities, the first page of 4 holds the 3 shops and one
            // charity, the second the other charity.
            for (VendorType kind : {VendorType::giftcard, VendorType::charity}) {
                auto found = vendors.find(kind);
                if (found != vendors.end()) all.insert(all.end(), found->second.begin(), found->second.end());
            }
            reply.OnList(std::move(all));
        },
        [reply](const std::string& failure) { reply.OnFailure(failure); });
    return reply.load;
}

void ProfileBrimtokensCardListView::OnDisable() {
    BrimtokensSocialMenu::OnDisable();
    if (_content) _content->SetActive(true);
    if (_redeemCardView && _redeemCardView->gameObject()->activeSelf()) _redeemCardView->gameObject()->SetActive(false);
    if (_sendEmailView && _sendEmailView->gameObject()->activeSelf()) _sendEmailView->gameObject()->SetActive(false);
}

}  // namespace corvalin
