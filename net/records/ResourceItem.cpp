/*
 * Reads resources and reactions, which share one shape. ParseItems and ParseReactions run an
 * element parser over the array with the same delta, and ParseReaction is Parse plus the type, so
 * a change to Parse affects both kinds.
 */
#include "net/records/ResourceItem.h"

#include "net/records/RecordReader.h"

namespace corvalin {
using engine::JSONNode;

std::shared_ptr<ResourceItem> ResourceItem::Parse(const JSONNode& json, std::int64_t delta) {
    RecordReader::RequireObject(json, "A resource");
    // These two have fields of their own; "user" and a reaction's "type" stay in the payload as
    // well as being read out.
    static const std::vector<std::string> notInPayload{"_id", "created_ts"};
    auto item = std::make_shared<ResourceItem>();
    JSONNode user = json["user"];
    item->id = RecordReader::OptText(json, "_id");
    item->created = RecordReader::ServerTime(json, delta);
    item->payload = RecordReader::PayloadTable(json, &notInPayload);
    // An entry without a user is valid and leaves both creator fields empty.
    if (!user.IsMissing() && !user.IsNull()) {
        item->creator = RecordReader::OptText(user, "username");
        item->creatorUid = RecordReader::OptText(user, "_id");
    }
    return item;
}

std::shared_ptr<ResourceItem> ResourceItem::ParseReaction(const JSONNode& json, std::int64_t delta) {
    auto item = Parse(json, delta);
    item->type = RecordReader::OptText(json, "type");
    return item;
}

std::vector<std::shared_ptr<ResourceItem>> ResourceItem::ParseItems(const JSONNode& json, std::int64_t delta) {
    return RecordReader::ParseArray(json, "The resource list",
                                    [delta](const JSONNode& element) { return Parse(element, delta); });
}

std::vector<std::shared_ptr<ResourceItem>> ResourceItem::ParseReactions(const JSONNode& json, std::int64_t delta) {
    return RecordReader::ParseArray(json, "The reaction list",
                                    [delta](const JSONNode& element) { return ParseReaction(element, delta); });
}

}  // namespace corvalin
