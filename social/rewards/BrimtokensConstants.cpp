/*
 * Builds the set of known offer ids once, on first use, and hands out that same set afterwards.
 */
#include "social/rewards/BrimtokensConstants.h"

namespace corvalin {

const std::set<std::string>& BrimtokensConstants::AvailableOffers() {
    static const std::set<std::string> offers{OfferFacebookConfirmId, OfferCorvalinWelcomeId, OfferConfirmPhoneId,
                                              OfferMoPubId};
    return offers;
}

}  // namespace corvalin
