/*
 * Turns reaction entries of a JSON reply into items, with ParseItems running Parse on each array
 * element. The payload's resourceType picks the shape: exactly "video" gives a full video item
 * without an address, and anything else gives a title, an icon and the address.
 */
#include "net/records/UserReactionItem.h"

#include "core/util/JSONNodeExtensions.h"
#include "core/util/Tools.h"
#include "net/records/RecordReader.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

using engine::JSONNode;
using X = JSONNodeExtensions;

UserReactionItem UserReactionItem::Parse(const JSONNode& json, std::int64_t /*delta*/) {
    JSONNode payload = json["payload"];
    auto item = std::make_shared<RemoteVideoItemDescription>();
    JSONNode tags = payload["metaTags"];
    if (tags.IsArray()) item->stereoMode = Tools::GetVideoType(tags, item->isPanoramic, item->sphericalType);
    if (X::OptString(payload, "resourceType", "") == "video") {
        item->SetSchemeId(X::OptString(payload, "uid", ""));
        item->title = X::OptString(payload, "title", "");
        item->icon = X::OptString(payload, "icon", "");
        // The time and the reaction's type sit on the entry itself, beside the payload, so they
        // are read from json and not from payload.
        item->created = X::OptLong(json, "created_ts", 0);
        item->myReaction = X::OptString(payload, "emoji", "");
        item->payloads = RecordReader::PayloadTable(payload);
        return UserReactionItem(std::nullopt, X::GetString(json, "type"), true, std::move(item));
    }
    // A fresh item is used, so whatever metaTags set above does not reach an article.
    auto article = std::make_shared<RemoteVideoItemDescription>();
    article->title = X::OptString(payload, "title", "");
    article->icon = X::OptString(payload, "icon", "");
    return UserReactionItem(X::GetString(payload, "url"), X::GetString(json, "type"), false, std::move(article));
}

std::vector<UserReactionItem> UserReactionItem::ParseItems(const JSONNode& json, std::int64_t delta) {
    return RecordReader::ParseArray(json, "The reaction list",
                                    [delta](const JSONNode& element) { return Parse(element, delta); });
}

}  // namespace corvalin
