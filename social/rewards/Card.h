// One denomination a vendor offers: its price in coins and its value in the vendor's currency. A
// plain value; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/JSONNode.h"

namespace corvalin {

struct Card {
    std::int32_t Coins = 0;
    std::int32_t CurrencyEquivalent = 0;

    // Numbers only; anything else reads 0.
    static Card Parse(const engine::JSONNode& json);
    // The body must be a JSON array (else engine::FormatException): one card per element, in order.
    static std::vector<Card> ParseItems(const engine::JSONNode& json);

    bool operator==(const Card&) const = default;
};

}  // namespace corvalin
