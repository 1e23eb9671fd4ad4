/*
 * Fills a record from one JSON entry, with defaults for missing texts and numbers, then derives
 * the video item from the finished record. The video item takes its values at that moment, so
 * later assignments to the record's fields do not reach it.
 */
#include "net/records/BookmarkItem.h"

#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

using engine::JSONNode;
using X = JSONNodeExtensions;

std::shared_ptr<BookmarkItem> BookmarkItem::Parse(const JSONNode& json) {
    RecordReader::RequireObject(json, "A bookmark");
    auto item = std::make_shared<BookmarkItem>();
    item->MetaTags = RecordReader::TextList(json, "metaTags");
    JSONNode count = json["count"];
    // Tag and slot share an index: {"love": 5} sets ReactionAmounts[2] to 5. Reordering the tags
    // moves the counts, and names outside the list are ignored.
    for (std::size_t i = 0; i < EmotionsTags.size(); ++i) item->ReactionAmounts[i] = X::GetInt(count, EmotionsTags[i]);
    item->Title = X::OptString(json, "title", "");
    item->Icon = X::OptString(json, "icon", "");
    item->Type = X::OptString(json, "type", "");
    item->Description = X::OptString(json, "description", "");
    item->Duration = X::OptLong(json, "duration", 0);
    item->ViewCount = X::OptInt(json, "viewCount", 0);
    item->CommentCount = X::OptInt(json, "commentCount", 0);
    item->ReactionCount = X::OptInt(json, "reactionCount", 0);
    item->Created = X::OptLong(json, "created_ts", 0);
    item->Source = X::OptString(json, "source", "");
    item->Payloads = RecordReader::PayloadTable(json);
    item->OwnerFacebookId = X::OptString(json, "ownerFacebookId", "");
    item->URL = X::OptString(json, "url", "");
    item->MyReaction = X::OptString(json, "mainReaction", "");
    item->SchemeId = X::OptString(json, "_id", "");
    // Has to follow the assignments above, since it reads the type, id, texts, payloads and meta
    // tags from the record.
    item->InitVideoItemDescription();
    return item;
}

std::vector<std::shared_ptr<BookmarkItem>> BookmarkItem::ParseItems(const JSONNode& json) {
    return RecordReader::ParseArray(json, "The bookmark list", [](const JSONNode& element) { return Parse(element); });
}

bool BookmarkItem::IsVideo() const {
    // "Video" and "VIDEO" match; "videos" does not.
    return RecordReader::Lower(Type) == "video";
}

// The description, duration, source and counters are not passed on to the video item.
void BookmarkItem::InitVideoItemDescription() {
    if (!IsVideo()) return;
    auto item = std::make_shared<RemoteVideoItemDescription>();
    // A malformed id throws here, before the member is assigned, and fails the whole Parse.
    // Bookmarks of other types never have their id checked.
    item->SetSchemeId(SchemeId);
    item->title = Title;
    item->icon = Icon;
    item->created = Created;
    item->myReaction = MyReaction;
    item->payloads = Payloads;
    RecordReader::ApplyVideoType(*item, MetaTags);
    VideoItemDescription = std::move(item);
}

}  // namespace corvalin
