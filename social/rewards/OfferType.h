// The kinds of offer of the rewards programme. The enumerator names are the texts the server sends
// and the client writes back ("mopub"), in exact letter case. Any thread: pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvalin {

enum class OfferType : std::int32_t {
    none = 0,
    amazon = 1,
    adsense = 2,
    yahoo = 3,
    admob = 4,
    promocode = 5,
    mopub = 6,
    pubmatic = 7,
    onetime = 8,
    facebook = 9,
};

class OfferTypes {
public:
    // The wire name; "" for a value outside the enumeration.
    static std::string Name(OfferType type);
    // The value of exactly that name (letter case counts), or nothing.
    static std::optional<OfferType> Parse(std::string_view name);
};

}  // namespace corvalin
