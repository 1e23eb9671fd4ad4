// Fills one vendor tile of the rewards tab and runs the redeem flow from it. Bind starts the
// vendor's icon load (shown on the tile, and on the denominations view when the vendor is opened),
// titles the tile "NAME donation" or "NAME gift card" (localised), and makes its click open the
// vendor: the list's content hides and the denominations view shows the vendor. A chosen
// denomination hides that view and opens the e-mail form with the logged-in user's address. A sent
// form hides the form, brings the list back at once and asks for the redeem; the reply toasts:
// accepted, "profile_brimtokens_money_donated" or "profile_brimtokens_money_sended_to_email" with
// the amount, the currency and the address (1.5 s), then posts CardRedeemEvent; refused, "Error:
// can't redeem" (1.5 s); failed, "Error : " + the text (3 s).
//
// Subscribed to the view's and the form's events from construction to destruction. Made by the
// vendor list; main thread only.
#pragma once

#include <map>
#include <memory>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "core/util/TextureLoaderWrapper.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "net/request/INetworkingManager.h"
#include "social/lists/ISocialMenuAdapter.h"
#include "social/rewards/BrimtokensCardView.h"
#include "social/rewards/BrimtokensRedeemCardItem.h"
#include "social/rewards/BrimtokensRedeemCardView.h"
#include "social/rewards/BrimtokensSendEmailView.h"

namespace corvalin {

class SocialApi;

class ProfileSectionBrimtokensCardAdapter : public Injected,
                                            public ISocialMenuAdapter<BrimtokensCardView, BrimtokensRedeemCardItem> {
public:
    static constexpr float TOAST_SECONDS = 1.5f;
    static constexpr float FAILURE_TOAST_SECONDS = 3.0f;
    static constexpr const char* DONATED = "profile_brimtokens_money_donated";
    static constexpr const char* SENT_TO_EMAIL = "profile_brimtokens_money_sended_to_email";
    static constexpr const char* REFUSED = "Error: can't redeem";
    static constexpr const char* FAILED = "Error : ";

    ProfileSectionBrimtokensCardAdapter(engine::GameObject* content, BrimtokensRedeemCardView* redeemCardView,
                                        BrimtokensSendEmailView* sendEmailView);
    ~ProfileSectionBrimtokensCardAdapter() override;
    ProfileSectionBrimtokensCardAdapter(const ProfileSectionBrimtokensCardAdapter&) = delete;
    ProfileSectionBrimtokensCardAdapter& operator=(const ProfileSectionBrimtokensCardAdapter&) = delete;

    void Bind(BrimtokensCardView* view, const BrimtokensRedeemCardItem& element) override;
    void Unbind(BrimtokensCardView* view) override;

private:
    void OpenVendor(const BrimtokensRedeemCardItem& vendor, const std::shared_ptr<TextureLoaderWrapper>& icon);
    void OnCardSelect(const RedeemCardInfo& cardInfo);
    void OnSendGiftCardOnEmail(const RedeemCardInfo& cardInfo, const std::string& email);

    Inject<SocialApi> _socialApi{this};
    Inject<INetworkingManager> _loginManager{this};
    engine::Ref<engine::GameObject> _content;
    engine::Ref<BrimtokensRedeemCardView> _redeemCardView;
    engine::Ref<BrimtokensSendEmailView> _sendEmailView;
    engine::EventToken _cardSelect = 0;
    engine::EventToken _send = 0;
};

}  // namespace corvalin
