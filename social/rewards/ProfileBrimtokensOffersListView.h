// The offers list of the rewards tab: every load asks for the programme's offers (all = false; the
// reply also refreshes the rewards state's offers and advert offer) and pages them (4 a page, "Nothing
// to show" for none). Scene component, main thread only.
#pragma once

#include <memory>

#include "social/rewards/BrimtokensOfferItem.h"
#include "social/rewards/BrimtokensOffersView.h"
#include "social/rewards/BrimtokensSocialMenu.h"

namespace corvalin {

class ProfileBrimtokensOffersListView
    : public BrimtokensSocialMenu<BrimtokensOffersView, std::shared_ptr<BrimtokensOfferItem>> {
public:
    ProfileBrimtokensOffersListView(const SceneValues& values, engine::ui::Text* loadingText)
        : BrimtokensSocialMenu(values, loadingText) {}
    ProfileBrimtokensOffersListView(const ProfileBrimtokensOffersListView& other) = default;

protected:
    std::unique_ptr<Adapter> CreateAdapter() override;
    engine::Promise<Page> LoadFromSocial(SocialApi* socialApi, int page, int perPage) override;
};

}  // namespace corvalin
