/*
 * Turns the rewards server's profile JSON into a profile object, and its earning status back into
 * JSON. BrimtokensProfileItem::Parse reads the flat members itself and hands the two nested
 * objects to the Parse methods of their own types. The creation date goes through ParseDateTime, a
 * strict left-to-right reader built on Digits and Take, which share one position in the text.
 * Failures stop at the profile's Parse, which logs them and gives a default profile instead.
 */
#include "social/rewards/BrimtokensProfileItem.h"

#include <cctype>

#include "core/async/AppLog.h"
#include "core/util/JSONNodeExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "social/rewards/BrimtokensConstants.h"

namespace corvalin {
namespace {

using X = JSONNodeExtensions;

std::string Text(const engine::JSONNode& node, std::string_view key) { return X::OptString(node, key, ""); }

// Reads `count` digits at `pos` into `value`; false when there are fewer.
bool Digits(std::string_view text, std::size_t& pos, int count, int& value) {
    // The length is checked once up front, so the loop can index freely. A non-digit still leaves
    // pos moved, so callers give up after false.
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos++];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A miss leaves pos where it was, so the result can also serve as the test for an optional part.
bool Take(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

BrimtokensEarningStatus BrimtokensEarningStatus::Parse(const engine::JSONNode& node) {
    return {X::OptInt(node, BrimtokensConstants::FieldProfileEarningStatusTotal, 0),
            X::OptInt(node, BrimtokensConstants::FieldProfileEarningStatusConfirmed, 0)};
}

// Writes the two keys that Parse reads; the values are integers, so they need no escaping.
std::string BrimtokensEarningStatus::ToJson() const {
    return std::string("{\"") + BrimtokensConstants::FieldProfileEarningStatusTotal + "\":" + std::to_string(total) +
           ",\"" + BrimtokensConstants::FieldProfileEarningStatusConfirmed + "\":" + std::to_string(confirmed) + "}";
}

BrimtokensAchievementsInfo BrimtokensAchievementsInfo::Parse(const engine::JSONNode& node) {
    return {X::OptBool(node, "redeemAllowedAchievement", false), Text(node, "promocodeAchievement")};
}

std::shared_ptr<BrimtokensProfileItem> BrimtokensProfileItem::Parse(const engine::JSONNode& json) {
    try {
        // Caught by the handler below, so a body of the wrong kind takes the same path as other
        // failures.
        if (!json.IsObject()) throw engine::FormatException("The rewards profile is not a JSON object.");
        auto profile = std::make_shared<BrimtokensProfileItem>();
        profile->id = Text(json, "_id");
        profile->userId = Text(json, "userId");
        profile->updatedTs = Text(json, "updatedTs");
        profile->countryCode = Text(json, "countryCode");
        profile->achievements = BrimtokensAchievementsInfo::Parse(json["achievements"]);
        profile->adEnabled = X::OptBool(json, BrimtokensConstants::FieldProfileAdEnabled, false);
        profile->location = Text(json, "location");
        profile->birthYear = X::OptInt(json, BrimtokensConstants::FieldProfileBirthYear, 0);
        profile->promocode = Text(json, "promocode");
        profile->earningStatus = BrimtokensEarningStatus::Parse(json[BrimtokensConstants::FieldProfileEarningStatus]);
        // An unreadable or missing date is no failure: the other fields are kept and the date
        // falls to EARLIEST_DATE.
        profile->creationDate = ParseDateTime(Text(json, "creationDate")).value_or(EARLIEST_DATE);
        return profile;
    } catch (...) {
        AppLog::e(TAG, "BrimtokensProfileItem Parse exception : " +
                           engine::Clip(engine::FullText(std::current_exception())));
        return std::make_shared<BrimtokensProfileItem>();
    }
}

std::optional<BrimtokensProfileItem::DateTime> BrimtokensProfileItem::ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, pos, 4, y) || !Take(text, pos, '-') || !Digits(text, pos, 2, mo) || !Take(text, pos, '-') ||
        !Digits(text, pos, 2, d)) {
        return std::nullopt;
    }
    // Building the date checks nothing; ok() does, so 2023-02-30 is refused and 2024-02-29 passes.
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    milliseconds fraction{0};
    minutes offset{0};
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!Digits(text, pos, 2, h) || !Take(text, pos, ':') || !Digits(text, pos, 2, mi)) return std::nullopt;
        if (Take(text, pos, ':') && !Digits(text, pos, 2, s)) return std::nullopt;
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
        if (Take(text, pos, '.')) {
            // The first digit counts 100 ms, the next 10, then 1, then 0: ".5" gives 500 and
            // ".0456" gives 45, cut rather than rounded.
            int scale = 100, value = 0;
            std::size_t first = pos;
            while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
                value += (text[pos++] - '0') * scale;
                scale /= 10;
            }
            if (pos == first) return std::nullopt;
            fraction = milliseconds{value};
        }
        if (Take(text, pos, 'Z')) {
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            int sign = text[pos++] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!Digits(text, pos, 2, oh)) return std::nullopt;
            if (Take(text, pos, ':')) {
                if (!Digits(text, pos, 2, om)) return std::nullopt;
            } else if (pos < text.size() && !Digits(text, pos, 2, om)) {
                return std::nullopt;
            }
            if (oh > 23 || om > 59) return std::nullopt;
            // The sign covers hours and minutes together: "-03:30" gives -210.
            offset = minutes{sign * (oh * 60 + om)};
        }
    }
    if (pos != text.size()) return std::nullopt;
    // The offset is subtracted to reach UTC: 2024-05-01T01:00+02:00 becomes 2024-04-30 23:00.
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s} + fraction - offset;
}

}  // namespace corvalin
