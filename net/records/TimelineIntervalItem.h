// One stretch of a video's comment timeline ("v2/resources/ID/comments/timeline"): its number
// along the video in steps of the interval length the request named, how many comments it holds
// and those comments. Read from a reply, never written back. Main thread (shared app state).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/json/JSONNode.h"

namespace corvalin {

class CommentModel;

class TimelineIntervalItem {
public:
    std::int32_t index = 0;
    std::int32_t count = 0;
    std::vector<std::shared_ptr<CommentModel>> items;

    // `delta` is the reply's server-clock difference, for the comments. An entry that is not a
    // JSON object, or whose "items" is not a JSON array, throws engine::FormatException.
    static std::shared_ptr<TimelineIntervalItem> Parse(const engine::JSONNode& json, std::int64_t delta);
    // One Parse per element; not a JSON array, or one failing entry, throws.
    static std::vector<std::shared_ptr<TimelineIntervalItem>> ParseItems(const engine::JSONNode& json,
                                                                         std::int64_t delta);
};

}  // namespace corvalin
