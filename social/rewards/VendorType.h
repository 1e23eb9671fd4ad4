// The two kinds of redeem vendor: gift-card shops and charities. The enumerator names are the keys
// of the vendor reply and the path steps of the redeem requests. Any thread: pure functions.
#pragma once

#include <cstdint>
#include <string>

namespace corvalin {

enum class VendorType : std::int32_t {
    giftcard = 0,
    charity = 1,
};

class VendorTypes {
public:
    // The wire name; "" for a value outside the enumeration.
    static std::string Name(VendorType type);
};

}  // namespace corvalin
