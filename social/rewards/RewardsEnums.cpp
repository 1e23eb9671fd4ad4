/*
 * Translates the reward enumerations to their text names. Offer types go both ways through one
 * table, so Name and Parse cannot disagree; vendor types and advert actions go one way, through a
 * switch each.
 */
#include "social/rewards/MopubAdAction.h"
#include "social/rewards/OfferType.h"
#include "social/rewards/VendorType.h"

#include <array>
#include <utility>

namespace corvalin {
namespace {

// The size is written out, so a new offer type needs a row and a higher count. A count above the
// number of rows would leave a null name for Parse to compare with.
constexpr std::array<std::pair<OfferType, const char*>, 10> OFFER_NAMES{{
    {OfferType::none, "none"},
    {OfferType::amazon, "amazon"},
    {OfferType::adsense, "adsense"},
    {OfferType::yahoo, "yahoo"},
    {OfferType::admob, "admob"},
    {OfferType::promocode, "promocode"},
    {OfferType::mopub, "mopub"},
    {OfferType::pubmatic, "pubmatic"},
    {OfferType::onetime, "onetime"},
    {OfferType::facebook, "facebook"},
}};

}  // namespace

std::string OfferTypes::Name(OfferType type) {
    for (const auto& [value, name] : OFFER_NAMES) {
        if (value == type) return name;
    }
    return "";
}

// The match is exact, case included: "Yahoo" gives nullopt. The text "none" is a known name and
// gives OfferType::none, which is not the same as nullopt.
std::optional<OfferType> OfferTypes::Parse(std::string_view name) {
    for (const auto& [value, text] : OFFER_NAMES) {
        if (name == text) return value;
    }
    return std::nullopt;
}

std::string VendorTypes::Name(VendorType type) {
    // There is no default case, so a compiler can warn about an enumerator left out; the return
    // below covers values outside the enumeration.
    switch (type) {
        case VendorType::giftcard: return "giftcard";
        case VendorType::charity: return "charity";
    }
    return "";
}

std::string MopubAdActions::Name(MopubAdAction action) {
    switch (action) {
        case MopubAdAction::load: return "load";
        case MopubAdAction::impression: return "impression";
        case MopubAdAction::close: return "close";
        case MopubAdAction::click: return "click";
    }
    return "";
}

}  // namespace corvalin
