// A card the user has redeemed, as the rewards server lists it. A plain value; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"

namespace corvalin {

struct BrimtokensRedeemItem {
    std::int32_t amount = 0;
    std::string code;
    std::string vendor;
    std::string status;
    // Server timestamps, kept whole: a millisecond stamp does not fit 32 bits.
    std::int64_t createTs = 0;
    std::string releasedToUserId;
    std::int64_t updatedTs = 0;

    // Texts only non-empty strings, numbers only numbers; anything else the default.
    static BrimtokensRedeemItem Parse(const engine::JSONNode& json);
    // The body must be a JSON array (else engine::FormatException): one record per element, in order.
    static std::vector<BrimtokensRedeemItem> ParseItems(const engine::JSONNode& json);
};

}  // namespace corvalin
