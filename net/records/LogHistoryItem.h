// One entry of the watch history ("v2/stop-watches"): the resource watched, when (seconds as the
// server sent them, not moved onto the local clock) and its payload. Read from a reply, never
// written back. Main thread (shared app state).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/Table.h"
#include "engine/json/JSONNode.h"

namespace corvalin {

class RemoteVideoItemDescription;

class LogHistoryItem {
public:
    LogHistoryItem() = default;
    // Every '"' is taken out of `type`.
    LogHistoryItem(std::optional<std::string> uid, std::int64_t created, std::optional<std::string> title,
                   std::optional<std::string> icon, std::optional<std::string> type,
                   std::optional<std::vector<std::string>> metaTags, std::shared_ptr<Table> payload);

    std::optional<std::string> uid;  // "targetId": the resource's scheme id
    std::int64_t created = 0;        // seconds
    std::optional<std::string> title;
    std::optional<std::string> icon;
    std::optional<std::string> type;  // "payload"."resourceType"
    std::optional<std::vector<std::string>> metaTags;
    std::shared_ptr<Table> Payload;

    // Throws engine::FormatException when "payload" is not an object or has no "resourceType".
    static std::shared_ptr<LogHistoryItem> Parse(const engine::JSONNode& json);
    // One Parse per element; not a JSON array, or one failing entry, throws engine::FormatException.
    static std::vector<std::shared_ptr<LogHistoryItem>> ParseItems(const engine::JSONNode& json);

    // Exactly "video" (letter case counts).
    bool isVideo() const { return type == "video"; }
    // Null unless isVideo; built on the first call and kept. Throws the scheme id's
    // engine::ArgumentOutOfRangeException (and keeps nothing) for a uid without a colon.
    std::shared_ptr<RemoteVideoItemDescription> VideoItemDescription();

private:
    std::shared_ptr<RemoteVideoItemDescription> _videoItem;
};

}  // namespace corvalin
