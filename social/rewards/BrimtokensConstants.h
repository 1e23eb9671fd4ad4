// Fixed ids and member names of the rewards programme. Any thread: read-only values.
#pragma once

#include <set>
#include <string>

namespace corvalin {

class BrimtokensConstants {
public:
    static constexpr const char* OfferFacebookConfirmId = "corvalin-confirm-facebook";
    static constexpr const char* OfferCorvalinWelcomeId = "corvalin-welcome";
    static constexpr const char* OfferConfirmPhoneId = "corvalin-confirm-phone";
    // The native-advert offer.
    static constexpr const char* OfferMoPubId = "vr-player-native-mopub";

    static constexpr const char* FieldProfileAdEnabled = "adEnabled";
    static constexpr const char* FieldProfileBirthYear = "birthYear";
    static constexpr const char* FieldProfileEarningStatus = "earningsStatus";
    static constexpr const char* FieldProfileEarningStatusTotal = "total";
    static constexpr const char* FieldProfileEarningStatusConfirmed = "confirmed";

    // The only offers the client keeps: the four ids above.
    static const std::set<std::string>& AvailableOffers();
};

}  // namespace corvalin
