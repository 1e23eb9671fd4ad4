// The count of one reaction on a resource ("v2/resources/ID/summary") and whether the signed-in
// user gave it. Read from a reply, never written back. Main thread (shared app state).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"

namespace corvalin {

class SummaryReactionItem {
public:
    std::optional<std::string> type;  // the reaction's name
    bool isAdded = false;             // "isUserReacted"
    std::int32_t count = 0;

    // Never fails on keys of the wrong kind.
    static std::shared_ptr<SummaryReactionItem> Parse(const engine::JSONNode& json);
    // One Parse per element; a node that is not a JSON array throws engine::FormatException.
    static std::vector<std::shared_ptr<SummaryReactionItem>> ParseItems(const engine::JSONNode& json);
};

}  // namespace corvalin
