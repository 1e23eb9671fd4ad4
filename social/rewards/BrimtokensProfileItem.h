// The user's rewards profile, one JSON object of the rewards server. Held through a shared handle
// by the local rewards state, which changes the balance and the advert switch in place as the
// server accepts changes. Main thread for a profile the state holds; parsing is pure (any thread).
//
// Reading rules: a text takes the member only when it is a non-empty JSON string, an integer only
// a JSON number, a boolean only a JSON boolean; anything else reads as the field's default. A
// nested object that is missing (or of another kind) reads as an object with no members.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JSONNode.h"
#include "social/rewards/BrimtokensAchievementsInfo.h"
#include "social/rewards/BrimtokensEarningStatus.h"

namespace corvalin {

class BrimtokensProfileItem {
public:
    static constexpr const char* TAG = "BrimtokensProfileItem";
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
    // The earliest date and time: 0001-01-01 00:00:00 UTC.
    static constexpr DateTime EARLIEST_DATE =
        std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1};

    std::string id;
    std::string userId;
    // Taken only when the server sends it as a string.
    std::string updatedTs;
    std::string countryCode;
    BrimtokensAchievementsInfo achievements;
    // Whether the user earns coins from adverts.
    bool adEnabled = false;
    std::string location;
    std::int32_t birthYear = 0;
    std::string promocode;
    BrimtokensEarningStatus earningStatus;
    DateTime creationDate = EARLIEST_DATE;

    // Never throws: a body that is not an object (or any other failure) logs
    // "BrimtokensProfileItem Parse exception : " and the reason, and gives a profile with every
    // field at its default (so the balance reads 0).
    static std::shared_ptr<BrimtokensProfileItem> Parse(const engine::JSONNode& json);

    // An ISO 8601 date and time in UTC: "YYYY-MM-DD", optionally followed by "T" (or a blank) and
    // "hh:mm", ":ss" and a fraction of any length, and "Z" or an offset "+hh:mm" / "-hh:mm"
    // ("+hhmm", "+hh"); no offset reads as UTC. Nothing for any other text or an impossible date.
    static std::optional<DateTime> ParseDateTime(std::string_view text);
};

}  // namespace corvalin
