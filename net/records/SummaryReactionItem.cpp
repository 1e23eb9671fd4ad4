/*
 * Reads the per-reaction totals of a resource, one record per array element, with a default for
 * each value that cannot be read.
 */
#include "net/records/SummaryReactionItem.h"

#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"

namespace corvalin {

std::shared_ptr<SummaryReactionItem> SummaryReactionItem::Parse(const engine::JSONNode& json) {
    auto item = std::make_shared<SummaryReactionItem>();
    // An empty or non-text type leaves the field absent, yet the entry stays in the list with its
    // count.
    item->type = RecordReader::OptText(json, "type");
    item->isAdded = JSONNodeExtensions::OptBool(json, "isUserReacted", false);
    item->count = JSONNodeExtensions::OptInt(json, "count", 0);
    return item;
}

std::vector<std::shared_ptr<SummaryReactionItem>> SummaryReactionItem::ParseItems(const engine::JSONNode& json) {
    return RecordReader::ParseArray(json, "The reaction summary",
                                    [](const engine::JSONNode& element) { return Parse(element); });
}

}  // namespace corvalin
