/*
 * Reads social events and produces the text lines shown for them. Parse fills the public fields,
 * and everything later works from those fields and the Payload table, not from the JSON. The
 * follow and friendship lines need only the two user names, and the achievement line only the
 * payload. The comment and reaction lines go through VideoTitle to VideoItemDescription, which
 * builds the video item once and shares it through _videoItem, so they can throw when that item
 * cannot be built.
 */
#include "net/records/SocialEventItem.h"

#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {
namespace {

using engine::JSONNode;
using X = JSONNodeExtensions;

// Letter case is ignored for "video" but counts for "text": "VIDEO" gives Video, "Text" gives
// Unknown.
SocialResourceType ResourceTypeOf(const std::string& name) {
    if (RecordReader::Lower(name) == "video") return SocialResourceType::Video;
    if (name == "text") return SocialResourceType::Article;
    return SocialResourceType::Unknown;
}

// The user's "_id" and "username" when the key holds an object; both absent otherwise.
void ReadUser(const JSONNode& json, const char* key, std::optional<std::string>& uid,
              std::optional<std::string>& userName) {
    JSONNode user = json[key];
    if (!user.IsObject()) return;
    userName = RecordReader::OptText(user, "username");
    uid = RecordReader::OptText(user, "_id");
}

// Each name is trimmed, with a missing one as "", and the result is trimmed again because an empty
// name at either end of the format can leave a blank there.
std::string TwoNames(const char* key, const std::optional<std::string>& first, const std::optional<std::string>& second) {
    return RecordReader::Trim(LocalisationProvider::GetFormatted(
        key, {RecordReader::Trim(first.value_or("")), RecordReader::Trim(second.value_or(""))}));
}

}  // namespace

// Payload stays null here. The table readers accept that, so GetAchievementStatus gives "", but
// VideoItemDescription finds no "uid" and throws.
SocialEventItem::SocialEventItem(const std::string& type, std::optional<std::string> creatorUid,
                                 std::optional<std::string> creatorUserName, std::int64_t created)
    : Type(TypeOf(type)), CreatorUid(std::move(creatorUid)), CreatorUserName(std::move(creatorUserName)),
      Created(created) {}

SocialEventType SocialEventItem::TypeOf(const std::string& name) {
    std::string lower = RecordReader::Lower(name);
    if (lower == "follow") return SocialEventType::Follow;
    if (lower == "reaction") return SocialEventType::Reaction;
    if (lower == "comment") return SocialEventType::Comment;
    if (lower == "achievement") return SocialEventType::Achievement;
    if (lower == "friendship") return SocialEventType::Friendship;
    if (lower == "public-deck-approval") return SocialEventType::PublicDeckApproval;
    return SocialEventType::Unknown;
}

std::shared_ptr<SocialEventItem> SocialEventItem::Parse(const JSONNode& json, std::int64_t delta) {
    auto item = std::make_shared<SocialEventItem>();
    // The default "Unknown" matches none of the names in TypeOf, so a missing type ends as
    // SocialEventType::Unknown.
    item->Type = TypeOf(X::OptString(json, "type", "Unknown"));
    JSONNode payload = json["payload"];
    // Replaces the member's default: an event without a resource type becomes Unknown, not Video.
    item->ResourceType = ResourceTypeOf(X::OptString(payload, "resourceType", "Unknown"));
    ReadUser(json, "creator", item->CreatorUid, item->CreatorUserName);
    ReadUser(json, "target", item->TargetUid, item->TargetUserName);
    item->Created = RecordReader::ServerTime(json, delta);
    item->Payload = RecordReader::PayloadTable(payload);
    return item;
}

std::vector<std::shared_ptr<SocialEventItem>> SocialEventItem::ParseItems(const JSONNode& json, std::int64_t delta) {
    return RecordReader::ParseArray(json, "The event list",
                                    [delta](const JSONNode& element) { return Parse(element, delta); });
}

std::shared_ptr<RemoteVideoItemDescription> SocialEventItem::VideoItemDescription() {
    // Only follow and friendship events are turned away. Achievement and unknown events go on and
    // need a usable "uid" like the others.
    if (_videoItem || IsFollowEvent() || IsFriendEvent()) return _videoItem;
    const Table* payload = Payload.get();
    auto item = std::make_shared<RemoteVideoItemDescription>();
    RecordReader::ApplyVideoType(*item, RecordReader::TableTexts(payload, "metaTags"));
    auto unquoted = [payload](const char* key) -> std::optional<std::string> {
        auto text = RecordReader::TableText(payload, key);
        if (text) return RecordReader::WithoutQuotes(std::move(*text));
        return std::nullopt;
    };
    std::optional<std::string> id = unquoted("uid");
    item->SetSchemeId(id);
    // The id stands in only when the title is missing; a title that is present but empty stays
    // empty. With the uid "article:7" and no title, the title becomes "article:7", which the
    // status lines then treat as an article.
    item->title = unquoted("title").value_or(id.value_or(""));
    item->icon = unquoted("icon").value_or("");
    item->duration = RecordReader::TableInt32(payload, "duration");
    item->created = Created;
    item->payloads = Payload;
    // Reached only if SetSchemeId did not throw, so a half-filled item is never kept.
    _videoItem = std::move(item);
    return _videoItem;
}

std::string SocialEventItem::GetFollowStatus() const {
    return TwoNames("event_follow_message_fmt", CreatorUserName, TargetUserName);
}

std::string SocialEventItem::GetFriendshipStatus() const {
    return TwoNames("event_friendship_message_fmt", CreatorUserName, TargetUserName);
}

std::string SocialEventItem::GetAchievementStatus() const {
    return RecordReader::Trim(RecordReader::TableText(Payload.get(), "body").value_or(""));
}

std::string SocialEventItem::VideoTitle() {
    auto item = VideoItemDescription();
    // Follow and friendship events have no item and give an empty title.
    return item ? RecordReader::Trim(item->title) : std::string();
}

std::string SocialEventItem::GetCommentStatus() {
    std::string title = VideoTitle();
    std::string message = RecordReader::Trim(RecordReader::TableText(Payload.get(), "message").value_or(""));
    // The test is case-sensitive and looks at the trimmed title, not at ResourceType.
    if (title.starts_with("article")) {
        return RecordReader::Trim(LocalisationProvider::GetFormatted("event_article_comment", {message}));
    }
    // Joined without the localisation and not trimmed as a whole: "Reef" and " nice " give "Reef |
    // nice", while an empty title leaves the leading blank.
    return title + " | " + message;
}

std::string SocialEventItem::GetReactionStatus() {
    std::string title = VideoTitle();
    if (title.starts_with("article")) {
        // The article line is a fixed string, so the title is used only to choose it.
        return RecordReader::Trim(LocalisationProvider::GetResourceString("event_article_reaction"));
    }
    return RecordReader::Trim(LocalisationProvider::GetFormatted("event_reaction", {title}));
}

}  // namespace corvalin
