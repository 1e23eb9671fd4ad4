/*
 * Parse reads a feed entry into a record, building comment and profile objects for its nested
 * parts; ToVideoItemDescription later makes a video item from that record. The id is checked only
 * in the second step, so an entry with an unusable id still parses and fails on conversion. The
 * record and its video items share the comment and profile objects, because the copied vectors
 * hold shared pointers, so a change made to such an object through one shows in the other.
 */
#include "net/records/FeedItem.h"

#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {
namespace {

using engine::JSONNode;
using X = JSONNodeExtensions;

// The author is a partial profile: only the id and user name are set, and the other fields keep
// their defaults.
std::shared_ptr<CommentModel> LastComment(const JSONNode& last) {
    JSONNode user = last["user"];
    JSONNode payload = last["payload"];
    auto author = std::make_shared<ProfileItem>();
    author->uid = X::GetString(user, "_id");
    author->userName = X::GetString(user, "username");
    return std::make_shared<CommentModel>(std::move(author), X::GetString(payload, "message"),
                                          X::OptString(payload, "emoji", ""));
}

std::shared_ptr<ProfileItem> Connection(const JSONNode& connection) {
    auto profile = std::make_shared<ProfileItem>();
    profile->uid = X::GetString(connection, "_id");
    profile->userName = X::GetString(connection, "username");
    profile->firstName = X::GetString(connection, "firstName");
    profile->lastName = X::GetString(connection, "lastName");
    return profile;
}

}  // namespace

std::shared_ptr<FeedItem> FeedItem::Parse(const JSONNode& json, std::int64_t delta) {
    auto item = std::make_shared<FeedItem>();
    JSONNode last = json["lastComment"];
    // The kind test leaves the list empty when there is no last comment, instead of adding a
    // comment made of missing values.
    if (last.IsObject()) item->comments.push_back(LastComment(last));
    JSONNode connections = json["connections"];
    if (connections.IsArray()) {
        for (const JSONNode& connection : connections.Children()) item->connections.push_back(Connection(connection));
    }
    JSONNode count = json["count"];
    if (count.IsObject()) {
        // Names are taken as sent, not from a fixed list: {"lol": 3, "wow": 1} gives two entries.
        // A reaction that was not sent has no entry, so look names up with find rather than assume
        // they exist.
        for (const std::string& name : count.Keys()) item->reactions[name] = X::GetLong(count, name);
    }
    item->videoId = RecordReader::PlainText(json, "_id");
    item->title = RecordReader::PlainText(json, "title");
    item->icon = RecordReader::PlainText(json, "icon");
    // Missing keys take the default given as the last argument, so a missing counter cannot be
    // told from a real 0.
    item->description = X::OptString(json, "description", "");
    item->duration = X::OptLong(json, "duration", 0);
    item->commentCount = X::OptInt(json, "commentCount", 0);
    item->viewCount = X::OptLong(json, "viewCount", 0);
    item->reactionCount = X::OptInt(json, "reactionCount", 0);
    item->totalConnectionCount = X::OptInt(json, "totalConnectionCount", 0);
    item->users = RecordReader::TextList(json, "users");
    item->isBookmarkedByMe = X::OptBool(json, "isBookmarkedByMe", false);
    item->myReaction = X::OptString(json, "meReaction", "");
    item->source = RecordReader::PlainText(json, "source");
    item->time = RecordReader::ServerTime(json, delta);
    item->metaTags = RecordReader::TextList(json, "metaTags");
    item->ownerFacebookId = RecordReader::OptText(json, "ownerFacebookId");
    return item;
}

std::vector<std::shared_ptr<FeedItem>> FeedItem::ParseItems(const JSONNode& json, std::int64_t delta) {
    // One difference serves the whole reply, so all its entries are placed on the same clock.
    return RecordReader::ParseArray(json, "The feed", [delta](const JSONNode& element) { return Parse(element, delta); });
}

std::shared_ptr<RemoteVideoItemDescription> FeedItem::ToVideoItemDescription() const {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->title = title.value_or("");
    // The id is passed as the optional itself, without the "" fallback the other texts get, so the
    // setter sees that it is missing. A throw here discards the unfinished item and leaves the
    // record unchanged.
    item->SetSchemeId(videoId);
    item->icon = icon.value_or("");
    item->duration = duration;
    item->description = description;
    item->commentCount = commentCount;
    item->viewCount = viewCount;
    item->reactionCount = reactionCount;
    item->totalConnectionCount = totalConnectionCount;
    item->comments = comments;
    item->connections = connections;
    item->source = source.value_or("");
    RecordReader::ApplyVideoType(*item, metaTags);
    return item;
}

}  // namespace corvalin
