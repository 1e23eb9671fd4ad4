/*
 * Turns comment objects from a server reply into models and words a comment's age for display.
 * ParseItems runs Parse on each element with the same clock difference, so creation times are
 * already on the local clock when getTimeText subtracts them from the current time. The age is not
 * stored: it is worked out at each call, so a text already on screen stays as it was until it is
 * asked for again.
 */
#include "social/comments/CommentModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/util/JSONNodeExtensions.h"
#include "core/util/NumericExtension.h"
#include "net/records/RecordReader.h"

namespace corvalin {
namespace {

// The key's JSON string, "" for anything else.
std::string StringOf(const engine::JSONNode& json, std::string_view key) {
    return JSONNodeExtensions::OptString(json, key, "");
}

// The whole milliseconds of an age given in seconds, rounded half up, at most the longest span a
// day count can still name (a date from a hostile reply must not overflow).
std::int64_t RoundedMillis(double seconds) {
    // The cap is 922337203685477 ms, or 10675199 whole days. It is applied while the value is
    // still a double, because converting an out-of-range double to an integer is undefined.
    constexpr double longest = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 10000);
    return static_cast<std::int64_t>(std::min(std::floor(seconds * 1000 + 0.5), longest));
}

}  // namespace

std::string CommentModel::getTimeText() const {
    std::int64_t age = 0;
    if (__builtin_sub_overflow(DateTimeExtensions::CurrentTimeMillis(), created, &age)) {
        // Subtracting a negative creation time can only overflow upwards, so the age becomes the
        // largest; the other overflow means a date far in the future and counts as no age.
        age = created < 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    float seconds = static_cast<float>(age) / 1000.0f;
    if (seconds < 0) seconds = 0;
    const std::int64_t millis = RoundedMillis(static_cast<double>(seconds));
    constexpr std::int64_t SECOND = 1000, MINUTE = 60 * SECOND, HOUR = 60 * MINUTE, DAY = 24 * HOUR;
    // Each test is reached only when the larger units are zero, and the remainder is dropped: 26
    // hours reads "1 days ago", 3725 seconds "1 hours ago".
    if (const std::int64_t days = millis / DAY; days > 0) return std::to_string(days) + " days ago";
    if (const std::int64_t hours = millis % DAY / HOUR; hours > 0) return std::to_string(hours) + " hours ago";
    if (const std::int64_t minutes = millis % HOUR / MINUTE; minutes > 0) {
        return std::to_string(minutes) + " minutes ago";
    }
    if (const std::int64_t whole = millis % MINUTE / SECOND; whole > 0) return std::to_string(whole) + " seconds ago";
    if (millis == 0) return "00:00:00";
    // Under a second: the fraction in 100 ns units, seven digits.
    std::string fraction = std::to_string(millis * 10000);
    // At most 999 ms get here, giving 9990000, so the padding count can't go below zero. For 5 ms
    // the value 50000 is padded to "00:00:00.0050000".
    return "00:00:00." + std::string(7 - fraction.size(), '0') + fraction;
}

std::shared_ptr<CommentModel> CommentModel::Parse(const engine::JSONNode& json, std::int64_t delta) {
    auto comment = std::make_shared<CommentModel>();
    engine::JSONNode payload = json["payload"];
    bool hasPayload = payload.IsObject();
    comment->message = hasPayload ? StringOf(payload, "message") : std::string();
    comment->emotion = hasPayload ? StringOf(payload, "emoji") : std::string();
    comment->created = RecordReader::ServerTime(json, delta);
    engine::JSONNode user = json["user"];
    // The author is created even when the reply has no user, so parsed comments always have a
    // non-null profileItem, unlike default-constructed ones.
    auto author = std::make_shared<ProfileItem>();
    author->uid = StringOf(user, "_id");
    author->userName = StringOf(user, "username");
    comment->profileItem = std::move(author);
    comment->Payload = RecordReader::PayloadTable(payload);
    return comment;
}

std::vector<std::shared_ptr<CommentModel>> CommentModel::ParseItems(const engine::JSONNode& json, std::int64_t delta) {
    return RecordReader::ParseArray(json, "The comment list",
                                    [delta](const engine::JSONNode& element) { return Parse(element, delta); });
}

}  // namespace corvalin
