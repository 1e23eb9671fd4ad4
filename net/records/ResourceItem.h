// A resource of the "v2/resources" paths, or one reaction given to a resource ("v2/reactions"):
// its id, creation time on the local clock, creator and every other key as the payload table.
// Read from a reply, never written back. Main thread (shared app state).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/Table.h"
#include "engine/json/JSONNode.h"

namespace corvalin {

class ResourceItem {
public:
    std::shared_ptr<Table> payload;  // the entry without "_id" and "created_ts"
    std::optional<std::string> type;  // the reaction's name; only reactions have one
    std::optional<std::string> id;
    std::int64_t created = 0;  // local milliseconds
    std::optional<std::string> creatorUid;
    std::optional<std::string> creator;  // the creator's user name

    // `delta` is the reply's server-clock difference. An entry that is not a JSON object throws
    // engine::FormatException.
    static std::shared_ptr<ResourceItem> Parse(const engine::JSONNode& json, std::int64_t delta);
    // Parse, then `type` from the entry's "type".
    static std::shared_ptr<ResourceItem> ParseReaction(const engine::JSONNode& json, std::int64_t delta);
    // One Parse (ParseReaction) per element; not a JSON array, or one failing entry, throws.
    static std::vector<std::shared_ptr<ResourceItem>> ParseItems(const engine::JSONNode& json, std::int64_t delta);
    static std::vector<std::shared_ptr<ResourceItem>> ParseReactions(const engine::JSONNode& json, std::int64_t delta);
};

}  // namespace corvalin
