// One comment on a video: its author, message, reaction name, time on the local clock and the
// payload table of the reply. Shared by the lists that show it. Main thread (shared app state).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/util/Table.h"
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
};

}  // namespace corvalin
