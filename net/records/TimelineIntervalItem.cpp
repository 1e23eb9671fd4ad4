/*
 * Reads the comment timeline: ParseItems walks the intervals, and Parse hands each one's comments
 * to CommentModel with the same delta. A missing number is tolerated, a missing comment list is
 * not.
 */
#include "net/records/TimelineIntervalItem.h"

#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"
#include "social/comments/CommentModel.h"

namespace corvalin {

std::shared_ptr<TimelineIntervalItem> TimelineIntervalItem::Parse(const engine::JSONNode& json, std::int64_t delta) {
    RecordReader::RequireObject(json, "A timeline interval");
    auto item = std::make_shared<TimelineIntervalItem>();
    item->index = JSONNodeExtensions::OptInt(json, "index", 0);
    // Taken from the reply as sent and not compared with the size of `items`.
    item->count = JSONNodeExtensions::OptInt(json, "count", 0);
    engine::JSONNode comments = json["items"];
    // Checked here so that the error names the interval's "items"; a missing key fails too, while
    // an empty array passes.
    RecordReader::RequireArray(comments, "A timeline interval's \"items\"");
    item->items = CommentModel::ParseItems(comments, delta);
    return item;
}

std::vector<std::shared_ptr<TimelineIntervalItem>> TimelineIntervalItem::ParseItems(const engine::JSONNode& json,
                                                                                    std::int64_t delta) {
    return RecordReader::ParseArray(json, "The comment timeline",
                                    [delta](const engine::JSONNode& element) { return Parse(element, delta); });
}

}  // namespace corvalin
