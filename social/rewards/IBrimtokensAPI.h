// The rewards programme's operations on the maker's API, as screens and services call them
// through the social API facade. Every request carries the session token. Each operation returns
// at once and later, on the main thread, calls at most one of its callbacks (an absent callback is
// skipped): a failing reply gives the failure text "CODE: ERROR\n BODY" (the body cut to 1 KiB), a
// reply of the wrong shape the reader's message. A refused change (redeem, switch, profile
// update, activity report) is a result of false, not a failure, and changes nothing locally.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/rewards/BrimtokensOfferItem.h"
#include "social/rewards/BrimtokensProfileItem.h"
#include "social/rewards/BrimtokensRedeemCardItem.h"
#include "social/rewards/Card.h"
#include "social/rewards/OfferData.h"
#include "social/rewards/OfferType.h"
#include "social/rewards/ProfileMutableParameter.h"
#include "social/rewards/VendorType.h"

namespace corvalin {

class BrimtokensClient;

class IBrimtokensAPI {
public:
    using Failure = std::function<void(const std::string& failure)>;
    using Result = std::function<void(bool result)>;
    using OffersSuccess = std::function<void(const BrimtokensOfferItem::List& offers)>;
    using VendorsSuccess = std::function<void(const BrimtokensRedeemCardItem::Map& vendors)>;
    using ProfileSuccess = std::function<void(const std::shared_ptr<BrimtokensProfileItem>& profile)>;
    using CardsSuccess = std::function<void(const std::vector<Card>& cards)>;
    using Parameters = std::vector<std::shared_ptr<ProfileMutableParameter>>;

    virtual ~IBrimtokensAPI() = default;

    // The local rewards state of the account logged in; null before the first login.
    virtual std::shared_ptr<corvalin::BrimtokensClient> BrimtokensClient() const = 0;
    // GET "brim-tokens/offers" with "all" = "true" or "false": the known offers, which the local
    // state takes over.
    virtual void RequestOffers(OffersSuccess success, Failure failure, bool all) = 0;
    // GET "brim-tokens/redeem/vendors": both kinds of vendor, each with its list.
    virtual void RequestAvailableCardsToRedeem(VendorsSuccess success, Failure failure) = 0;
    // GET "brim-tokens/profile": the rewards profile, which the local state takes over.
    virtual void RequestProfile(ProfileSuccess success, Failure failure) = 0;
    // POST "brim-tokens/profile" with one member per name (the first value of a name given twice),
    // each value as one JSON string. Accepted (JSON true, or the text "true" in any letter case):
    // the local state takes over the typed values sent.
    virtual void UpdateProfile(const Parameters& parameters, Result result, Failure failure) = 0;
    // POST "brim-tokens/redeem/KIND/ID" {"coins", "confirmed", "email" when not empty}. Accepted
    // (JSON true only): the price leaves the local balance.
    virtual void RedeemCard(VendorType vendorType, const std::string& vendorId, std::int32_t coins,
                            const std::string& email, Result result, Failure failure, bool confirmed) = 0;
    // POST "brim-tokens/offers/ID/switch" with {"override": flag} when given, else {}. A new state
    // of JSON true credits the offer's reward locally.
    virtual void SwitchOfferForCurrentUser(const std::string& offerId, Result result, std::optional<bool> override,
                                           Failure failure) = 0;
    // POST "brim-tokens/activities" {"offerId", "type": the type's name, "data": data.Serialize()};
    // the result is the reply's "success" (JSON true only). The local state does not change.
    virtual void TrackUserActivity(const std::string& offerId, OfferType offerType,
                                   const std::shared_ptr<const OfferData>& data, Result onSuccess,
                                   Failure onFailure) = 0;
    // GET "brim-tokens/redeem-options/KIND/ID": the vendor's denominations in reply order.
    virtual void RequestAvailableCardsForVendor(VendorType vendorType, const std::string& vendorId,
                                                CardsSuccess onSuccess, Failure onFailure) = 0;
};

}  // namespace corvalin
