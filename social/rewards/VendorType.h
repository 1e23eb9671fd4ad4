// The two kinds of redeem vendor: gift-card shops and charities. The enumerator names are the keys
// of the vendor reply and the path steps of the redeem requests. Any thread: pure functions.
#pragma once

#include <string>

// The enumeration itself is the redeem event's (VendorType: giftcard 0, charity 1).
#include "core/events/VendorType.h"

namespace corvalin {

class VendorTypes {
public:
    // The wire name; "" for a value outside the enumeration.
    static std::string Name(VendorType type);
};

}  // namespace corvalin
