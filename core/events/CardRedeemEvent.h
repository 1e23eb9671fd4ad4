// Bus message after a successful redeem of rewards coins: a gift card sent to an e-mail address, or
// a donation.
// Any thread: a plain value, copied for each handler.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/VendorType.h"

namespace corvalin {

struct CardRedeemEvent {
    std::string email;
    std::int32_t currency = 0;  // the card's amount in the vendor's currency
    std::string vendorId;
    std::int32_t coins = 0;  // the card's price in coins
    VendorType vendorType = VendorType::giftcard;
};

}  // namespace corvalin
