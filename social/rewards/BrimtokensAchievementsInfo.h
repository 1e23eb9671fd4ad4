// What the rewards profile says the user has achieved. A plain value; any thread.
#pragma once

#include <string>

#include "engine/json/JSONNode.h"

namespace corvalin {

struct BrimtokensAchievementsInfo {
    bool redeemAllowedAchievement = false;
    std::string promocodeAchievement;

    // Booleans only for the flag, non-empty strings only for the text; a missing node reads as
    // the defaults.
    static BrimtokensAchievementsInfo Parse(const engine::JSONNode& node);
};

}  // namespace corvalin
