/*
 * Keeps the coin balance and the offers in memory and changes them in place as replies come in. A
 * profile reply either swaps the whole profile object or writes single fields into the held one,
 * while redeems and claimed offers move its total through a clamped 64-bit sum. A claim is
 * credited from the stored offer list, so the list has to arrive before the claim does.
 */
#include "social/rewards/BrimtokensClient.h"

#include <algorithm>
#include <limits>

#include "core/async/AppLog.h"
#include "engine/kernel/MainThread.h"
#include "social/rewards/BrimtokensConstants.h"
#include "social/rewards/MopubOfferModelData.h"

namespace corvalin {
namespace {

// The caller forms the sum in 64 bits, so it cannot overflow before it gets here: 2147483647 + 10
// comes in as 2147483657 and leaves as 2147483647.
std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

BrimtokensClient::BrimtokensClient() : _profile(std::make_shared<BrimtokensProfileItem>()) {}

void BrimtokensClient::OnUpdateProfile(std::shared_ptr<BrimtokensProfileItem> profile) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The constructor sets a profile and null is refused here, so the other methods dereference
    // _profile unchecked.
    if (profile) _profile = std::move(profile);
}

void BrimtokensClient::OnUpdateProfile(const Parameters& parameters) {
    ENGINE_ASSERT_MAIN_THREAD();
    for (const auto& parameter : parameters) {
        // The dynamic type picks the field, not a name. A null entry fails all three casts and is
        // skipped.
        if (auto* adEnabled = dynamic_cast<const AdEnableProfileMutableParameter*>(parameter.get())) {
            _profile->adEnabled = adEnabled->TypedValue;
        } else if (auto* birthYear = dynamic_cast<const BirthYearProfileMutableParameter*>(parameter.get())) {
            _profile->birthYear = birthYear->TypedValue;
        } else if (auto* status = dynamic_cast<const EarningsStatusProfileMutableParameter*>(parameter.get())) {
            _profile->earningStatus = status->TypedValue;
        }
    }
}

void BrimtokensClient::OnRedeemCard(std::int32_t coins) {
    ENGINE_ASSERT_MAIN_THREAD();
    std::int32_t& total = _profile->earningStatus.total;
    // Writes into the shared profile object, so whoever holds the pointer from Profile() sees the
    // change. A total of 50 less 80 coins gives -30.
    total = Clamped(static_cast<std::int64_t>(total) - coins);
}

void BrimtokensClient::OnSwitchOfferForCurrentUser(const std::string& offerId) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto found = std::find_if(_offers.begin(), _offers.end(),
                              [&offerId](const auto& offer) { return offer && offer->offerId == offerId; });
    if (found == _offers.end()) return;
    std::int32_t& total = _profile->earningStatus.total;
    total = Clamped(static_cast<std::int64_t>(total) + (*found)->reward);
}

void BrimtokensClient::OnUpdateOffers(BrimtokensOfferItem::List offers) {
    ENGINE_ASSERT_MAIN_THREAD();
    _offers = std::move(offers);
    auto found = std::find_if(_offers.begin(), _offers.end(), [](const auto& offer) {
        return offer && offer->offerId == BrimtokensConstants::OfferMoPubId;
    });
    if (found == _offers.end()) {
        _mopubOffer = NoAdsOffer();
        return;
    }
    // The same object as the list entry, not a copy, so the no-ads data filled in below also shows
    // through Offers().
    _mopubOffer = *found;
    if (!_mopubOffer->data) _mopubOffer->data = MopubOfferModelData::NoADSData();
}

void BrimtokensClient::OnOffersUnavailable() {
    ENGINE_ASSERT_MAIN_THREAD();
    // An offer set by an earlier list or failure stays until the next OnUpdateOffers.
    if (_mopubOffer) return;
    AppLog::w(TAG, "The offers could not be loaded; going on without adverts");
    _mopubOffer = NoAdsOffer();
}

std::shared_ptr<BrimtokensOfferItem> BrimtokensClient::NoAdsOffer() {
    auto offer = std::make_shared<BrimtokensOfferItem>();
    offer->offerId = NO_ADS_OFFER_ID;
    offer->data = MopubOfferModelData::NoADSData();
    return offer;
}

}  // namespace corvalin
