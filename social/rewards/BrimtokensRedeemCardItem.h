// A redeem vendor: a gift-card shop or a charity. Its kind is not read from the element but set
// from the list of the vendor reply it came from. A plain value; any thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"
#include "social/rewards/VendorType.h"

namespace corvalin {

struct BrimtokensRedeemCardItem {
    static constexpr const char* TAG = "BrimtokensRedeemCardItem";
    using Map = std::map<corvalin::VendorType, std::vector<BrimtokensRedeemCardItem>>;

    std::string VendorId;
    std::string Name;
    std::string Description;
    std::string IconUrl;
    std::string Currency;
    corvalin::VendorType VendorType = corvalin::VendorType::giftcard;

    // One vendor element; an element that is not a JSON object throws engine::FormatException.
    static BrimtokensRedeemCardItem Parse(const engine::JSONNode& json, corvalin::VendorType type);
    // The vendor reply, a JSON object (else engine::FormatException): the map always holds
    // `giftcard` and `charity`, each read from the array member of that name (empty without one).
    // An element that fails is skipped with an info line under TAG: the kind's name,
    // " parse Exception : " and the reason; the other elements are kept in order.
    static Map ParseItems(const engine::JSONNode& json);
};

}  // namespace corvalin
