// Kinds of redeem vendors of the rewards programme. Any thread: a plain value.
#pragma once

#include <cstdint>

namespace corvalin {

enum class VendorType : std::int32_t {
    giftcard = 0,
    charity = 1,
};

}  // namespace corvalin
