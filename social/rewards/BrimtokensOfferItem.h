// One offer of the rewards programme. Held through a shared handle: the local rewards state's
// advert offer is the same object as the entry of its offer list. Main thread for offers the state
// holds; parsing is pure (any thread).
//
// Reading rules as for every rewards record: texts only non-empty strings, integers only numbers,
// booleans only booleans, else the default.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"
#include "social/rewards/OfferData.h"
#include "social/rewards/OfferType.h"

namespace corvalin {

class BrimtokensOfferItem {
public:
    using List = std::vector<std::shared_ptr<BrimtokensOfferItem>>;

    std::string offerId;
    std::string title;
    std::string disclaimer;
    std::string iconUrl;
    // Coins the offer pays.
    std::int32_t reward = 0;
    bool passiveIncome = false;
    bool selected = false;
    // The enumeration name in exact letter case; an unknown or missing name gives `none`.
    OfferType type = OfferType::none;
    // MopubOfferModelData for the native-advert offer, EmptyModelData for any other.
    std::shared_ptr<OfferData> data;
    std::string countryCode;

    static std::shared_ptr<BrimtokensOfferItem> Parse(const engine::JSONNode& json);
    // The body must be a JSON array (else engine::FormatException). With a filter, only elements
    // whose "offerId" is in it are read (the others, and elements without an id, are dropped);
    // without one every element is read. Array order is kept.
    static List ParseItems(const engine::JSONNode& json, const std::set<std::string>* filter);
};

}  // namespace corvalin
