// The scene of the rewards programme's screens, built under the profile window: the rewards tab
// with its two lists (below), the rewards block
// "BrimtokensInfo" (coin count, earn switch, two captions), the denominations view
// "BrimtokensRedeemCardView" (vendor name, minimum line, icon, info button with its popup, a list
// page of 8 with arrows and the denomination button template) and the e-mail form
// "BrimtokensSendEmailView" (label, field, send button). Everything starts hidden; the profile
// window and the vendor list show them. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"

namespace corvalin {

class AvailableCardToRedeem;
class BrimtokensInfo;
class BrimtokensTextureContainer;
class ProfileBrimtokensCardListView;
class ProfileBrimtokensOffersListView;
class ProfileBrimtokensView;
class BrimtokensRedeemCardView;
class BrimtokensSendEmailView;

struct BrimtokensScreens {
    BrimtokensInfo* info = nullptr;
    BrimtokensRedeemCardView* redeemCardView = nullptr;
    BrimtokensSendEmailView* sendEmailView = nullptr;
    // Only from BuildRewardsTab:
    ProfileBrimtokensView* tab = nullptr;
    ProfileBrimtokensOffersListView* offersList = nullptr;
    ProfileBrimtokensCardListView* cardList = nullptr;
};

class BrimtokensScreensBuilder {
public:
    static constexpr float FONT_SIZE = 0.12f;

    // The block goes under `blockParent`, the view and the form under `screensParent`.
    static BrimtokensScreens Build(engine::Transform* blockParent, engine::Transform* screensParent);

    // The profile window's part: the rewards block under the window, beside the hidden tab
    // "ProfileBrimtokensView" with the offers list on the left and the vendor list on the right
    // (its content: the tiles, page dots, loading label and error text; beside it the denominations
    // view and the e-mail form).
    static BrimtokensScreens BuildRewardsTab(engine::Transform* profileWindow);

    // The denomination button template of the view (inactive, under `parent`).
    static AvailableCardToRedeem* BuildDenominationTemplate(engine::Transform* parent);

    // The offer toasts' pictures: the active object "BrimtokensTextures" under `parent` with the
    // texture container and its three pictures (discs of the welcome, Facebook and phone colours,
    // drawn here), so that the container the offer claims find is this one.
    static BrimtokensTextureContainer* BuildOfferPictures(engine::Transform* parent);
};

}  // namespace corvalin
