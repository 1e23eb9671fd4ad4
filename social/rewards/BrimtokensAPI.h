// The rewards programme's client on the maker's API, built once by the social API facade on the
// shared networking manager and kept for the run. It keeps the local rewards state: at every login
// it replaces the state by a new, empty one and asks for the profile and the offers (all=false) to
// fill it; an offers failure then gives that state the "NO_ADS" advert offer, so what waits for an
// advert offer goes on without adverts.
//
// A reply changes only the state that was current when its request was sent: a reply for an
// account since replaced is not applied (so one account's balance never fills the next one's);
// its callbacks still run. The reply is read and applied inside the request layer's check, so a
// failing status and a reply of the wrong shape reach the failure callback; the caller's success
// callback runs after it, and a throw from it is logged, never turned into a failure as well.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "net/api/AbstractSocialApiProvider.h"
#include "social/rewards/BrimtokensRedeemItem.h"
#include "social/rewards/IBrimtokensAPI.h"

namespace corvalin {

class BrimtokensAPI final : public AbstractSocialApiProvider,
                            public IBrimtokensAPI,
                            public std::enable_shared_from_this<BrimtokensAPI> {
public:
    static constexpr const char* TAG = "BrimtokensAPI";
    using RedeemedSuccess = std::function<void(const std::vector<BrimtokensRedeemItem>& cards)>;

    // Subscribes to the login manager's login event (the networking manager is the app's login
    // manager) for the life of this object. Build it with std::make_shared: replies reach the state
    // through a weak handle to it.
    explicit BrimtokensAPI(std::shared_ptr<INetworkingManager> networking);
    ~BrimtokensAPI() override;
    BrimtokensAPI(const BrimtokensAPI&) = delete;
    BrimtokensAPI& operator=(const BrimtokensAPI&) = delete;

    std::shared_ptr<corvalin::BrimtokensClient> BrimtokensClient() const override { return _brimtokensClient; }
    void RequestOffers(OffersSuccess success, Failure failure, bool all) override;
    void RequestAvailableCardsToRedeem(VendorsSuccess success, Failure failure) override;
    void RequestProfile(ProfileSuccess success, Failure failure) override;
    void UpdateProfile(const Parameters& parameters, Result result, Failure failure) override;
    void RedeemCard(VendorType vendorType, const std::string& vendorId, std::int32_t coins, const std::string& email,
                    Result result, Failure failure, bool confirmed) override;
    void SwitchOfferForCurrentUser(const std::string& offerId, Result result, std::optional<bool> override,
                                   Failure failure) override;
    void TrackUserActivity(const std::string& offerId, OfferType offerType,
                           const std::shared_ptr<const OfferData>& data, Result onSuccess,
                           Failure onFailure) override;
    void RequestAvailableCardsForVendor(VendorType vendorType, const std::string& vendorId, CardsSuccess onSuccess,
                                        Failure onFailure) override;

    // GET "brim-tokens/redeem/available" with "limit" and "skip": the redeemed cards in reply order.
    void RequestMyRedeemedCards(RedeemedSuccess success, Failure failure, std::int32_t limit, std::int32_t skip);

    // The profile update's "success": JSON true, or a text that is "true" in any letter case.
    static bool UpdateAccepted(const engine::JSONNode& reply);
    // A strict flag: only the JSON value true.
    static bool StrictFlag(const engine::JSONNode& reply, const char* member);

private:
    using Apply = std::function<void(corvalin::BrimtokensClient& client)>;

    void OnLogin();
    // Runs `apply` on `askedFor` when this client still exists and `askedFor` is still its current
    // state; otherwise logs (debug) that the reply's `what` was not applied.
    static void ApplyIfCurrent(const std::weak_ptr<const BrimtokensAPI>& self,
                               const std::shared_ptr<corvalin::BrimtokensClient>& askedFor, const char* what,
                               const Apply& apply);
    // A request that answers with a flag: when `flag` reads true, `change` (may be empty) applies to
    // the state current now, as ApplyIfCurrent says; then `result` gets the flag.
    void SendFlag(const std::shared_ptr<INetworkingRequest>& request, const char* what,
                  std::function<bool(const engine::JSONNode&)> flag, Apply change, Result result, Failure failure);

    std::shared_ptr<corvalin::BrimtokensClient> _brimtokensClient;
    engine::EventToken _loginToken = 0;
};

}  // namespace corvalin
