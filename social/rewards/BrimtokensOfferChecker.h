// One claim of a one-time offer of the rewards programme, started by start-up once the app is
// initialised (the welcome offer, then the Facebook confirmation; the claims run side by side).
// Nothing happens offline or with the remote money switch off. Otherwise it waits, one test a
// frame, until the current rewards state has offers (for the rest of the run if they never come),
// takes the offer with that id (none: the claim ends) and switches it on; when the server answers
// with a new state, the state has credited the reward and a toast of 3 s shows the offer's title
// and "brimtokens_offer_success" with the offer's picture (the welcome and Facebook pictures of the
// texture container; the others none). A refused or failed switch shows nothing.
//
// Kept alive by its pending wait and callbacks until the claim ends. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/async/Promise.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

class BrimtokensOfferItem;
class SocialApi;

class BrimtokensOfferChecker : public Injected, public std::enable_shared_from_this<BrimtokensOfferChecker> {
public:
    static constexpr const char* TAG = "BrimtokensOfferChecker";
    static constexpr float TOAST_SECONDS = 3.0f;
    static constexpr const char* SUCCESS_TEXT = "brimtokens_offer_success";

    // Starts one claim of the offer.
    static void CheckOffer(const std::string& offerId);

    explicit BrimtokensOfferChecker(std::string offerId);

    // Resolves, once the current state's offer list is not empty, with its first offer of that id,
    // or with null when it has none.
    engine::Promise<std::shared_ptr<BrimtokensOfferItem>> TryGetOfferIfAvailable(const std::string& offerId);

private:
    void Run();
    void Claim(const std::shared_ptr<BrimtokensOfferItem>& offer, std::shared_ptr<engine::Texture2D> picture);

    Inject<SocialApi> _socialApi{this};
    const std::string _offerId;
};

}  // namespace corvalin
