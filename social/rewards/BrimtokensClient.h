// The app's local picture of the rewards programme for the account logged in: the rewards profile
// with the coin balance, the offers, and the native-advert offer. The rewards client makes a new
// one at every login and feeds it from the replies meant for it; screens read it through the
// social API facade. Only `total` of the balance changes locally (redeems, claimed offers);
// `confirmed` changes only with a new profile from the server.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/rewards/BrimtokensOfferItem.h"
#include "social/rewards/BrimtokensProfileItem.h"
#include "social/rewards/ProfileMutableParameter.h"

namespace corvalin {

class BrimtokensClient {
public:
    static constexpr const char* TAG = "BrimtokensClient";
    static constexpr const char* NO_ADS_OFFER_ID = "NO_ADS";
    using Parameters = std::vector<std::shared_ptr<ProfileMutableParameter>>;

    BrimtokensClient();

    // Every field at its default (balance 0) until the first profile reply.
    const std::shared_ptr<BrimtokensProfileItem>& Profile() const { return _profile; }
    // Empty until the first offer-list reply; already filtered to the known offers.
    const BrimtokensOfferItem::List& Offers() const { return _offers; }
    // Null until the first offer-list reply (or a failed offer request of the login); never reset
    // to null afterwards.
    const std::shared_ptr<BrimtokensOfferItem>& MopubOffer() const { return _mopubOffer; }

    // Replaces the profile (a null profile is ignored).
    void OnUpdateProfile(std::shared_ptr<BrimtokensProfileItem> profile);
    // Takes over the typed values the server accepted, in order, by name: "adEnabled",
    // "birthYear", "earningsStatus" (both numbers); other names are ignored.
    void OnUpdateProfile(const Parameters& parameters);
    // total - coins (held at the 32-bit range; a balance may go below 0 until the next profile).
    void OnRedeemCard(std::int32_t coins);
    // total + the reward of the first offer with that id; nothing when there is none.
    void OnSwitchOfferForCurrentUser(const std::string& offerId);
    // Replaces the offers; the advert offer becomes the first one with the native-advert id (given
    // the no-ads data when it has none), or a new "NO_ADS" offer when there is none.
    void OnUpdateOffers(BrimtokensOfferItem::List offers);
    // The offers could not be loaded: without an advert offer yet, the "NO_ADS" offer takes its
    // place, so that what waits for one goes on without adverts.
    void OnOffersUnavailable();

    // A new offer with id "NO_ADS", the no-ads data and every other field at its default.
    static std::shared_ptr<BrimtokensOfferItem> NoAdsOffer();

private:
    std::shared_ptr<BrimtokensProfileItem> _profile;
    BrimtokensOfferItem::List _offers;
    std::shared_ptr<BrimtokensOfferItem> _mopubOffer;
};

}  // namespace corvalin
