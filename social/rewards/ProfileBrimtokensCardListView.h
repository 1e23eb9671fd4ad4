// The vendor list of the rewards tab: every load asks for the vendors and pages the gift-card shops
// followed by the charities (each in reply order), 4 a page ("Nothing to show" for none).
// The list has three faces: the list itself (its content shown), a vendor's denominations and the
// e-mail form; hiding the list brings back the first.
//
// Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "social/rewards/BrimtokensCardView.h"
#include "social/rewards/BrimtokensRedeemCardItem.h"
#include "social/rewards/BrimtokensRedeemCardView.h"
#include "social/rewards/BrimtokensSendEmailView.h"
#include "social/rewards/BrimtokensSocialMenu.h"

namespace corvalin {

class ProfileBrimtokensCardListView : public BrimtokensSocialMenu<BrimtokensCardView, BrimtokensRedeemCardItem> {
public:
    struct RewardsValues {
        engine::ui::Text* loadingText = nullptr;
        // The part hidden while a vendor is open.
        engine::GameObject* content = nullptr;
        BrimtokensRedeemCardView* redeemCardView = nullptr;
        BrimtokensSendEmailView* sendEmailView = nullptr;
    };

    ProfileBrimtokensCardListView(const SceneValues& values, const RewardsValues& rewards)
        : BrimtokensSocialMenu(values, rewards.loadingText), _content(rewards.content),
          _redeemCardView(rewards.redeemCardView), _sendEmailView(rewards.sendEmailView) {}
    ProfileBrimtokensCardListView(const ProfileBrimtokensCardListView&) = delete;

    engine::GameObject* content() const { return _content.get(); }

    void OnDisable() override;

protected:
    std::unique_ptr<Adapter> CreateAdapter() override;
    engine::Promise<Page> LoadFromSocial(SocialApi* socialApi, int page, int perPage) override;

private:
    engine::Ref<engine::GameObject> _content;
    engine::Ref<BrimtokensRedeemCardView> _redeemCardView;
    engine::Ref<BrimtokensSendEmailView> _sendEmailView;
};

}  // namespace corvalin
