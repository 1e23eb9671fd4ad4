// One comment on a video: its author, message, reaction name, time on the local clock and the
// payload table of the reply. Shared by the lists that show it. Main thread (shared app state).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/Table.h"
#include "engine/json/JSONNode.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

class CommentModel {
public:
    CommentModel() = default;
    // The last comment of a video as the resource and feed parsers build it: created 0, no payload.
    CommentModel(std::shared_ptr<ProfileItem> profileItem, std::string message, std::string emotion)
        : profileItem(std::move(profileItem)), message(std::move(message)), emotion(std::move(emotion)) {}

    std::shared_ptr<ProfileItem> profileItem;  // the author
    std::string message;
    std::string emotion;       // reaction name; empty when none
    std::int64_t created = 0;  // milliseconds since 1970-01-01 UTC, local clock
    std::shared_ptr<Table> Payload;

    // The comment's age on the platform clock: "{n} days ago", "{n} hours ago", "{n} minutes ago" or
    // "{n} seconds ago" by the first non-zero part of the age (always plural, never localised);
    // under a second "00:00:00", with "." and seven digits of 100 ns units when some milliseconds
    // have passed. A comment dated after now reads "00:00:00". The age is taken in single precision
    // and rounded to the millisecond, so far ages are close, not exact.
    std::string getTimeText() const;

    // One comment object of the maker's API; `delta` is the reply's server-clock difference
    // (Responce::GetDelta). Missing or mistyped keys never fail: texts read as empty, a missing or
    // zero "created_ts" as the local now, a missing "payload" as an empty table.
    static std::shared_ptr<CommentModel> Parse(const engine::JSONNode& json, std::int64_t delta);
    // One Parse per element, in order. A node that is not a JSON array throws engine::FormatException.
    static std::vector<std::shared_ptr<CommentModel>> ParseItems(const engine::JSONNode& json, std::int64_t delta);
};

}  // namespace corvalin
