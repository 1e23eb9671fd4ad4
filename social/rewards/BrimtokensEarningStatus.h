// The coin balance of the rewards profile: `total` is what screens show and what decides which
// denominations can be redeemed; `confirmed` only changes with a new profile from the server. A
// plain value; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "engine/json/JSONNode.h"

namespace corvalin {

struct BrimtokensEarningStatus {
    std::int32_t total = 0;
    std::int32_t confirmed = 0;

    // Numbers only; anything else (a missing node included) reads 0.
    static BrimtokensEarningStatus Parse(const engine::JSONNode& node);
    // The compact JSON text {"total":t,"confirmed":c}.
    std::string ToJson() const;

    bool operator==(const BrimtokensEarningStatus&) const = default;
};

}  // namespace corvalin
