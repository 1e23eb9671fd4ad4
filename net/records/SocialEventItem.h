// One event of an event stream ("v2/events", a user's "friend-events" and "events"): who did what
// to whom, when, with the event's payload, and the lines the event panels show for it. Read from a
// reply, never written back. Main thread (the status lines read the localisation).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/Table.h"
#include "engine/json/JSONNode.h"

namespace corvalin {

class RemoteVideoItemDescription;

enum class SocialResourceType : std::int32_t { Video = 0, Article = 1, Unknown = 2 };

enum class SocialEventType : std::int32_t {
    Unknown = 0,
    Follow = 1,
    Reaction = 2,
    Comment = 3,
    Achievement = 4,
    Friendship = 5,
    PublicDeckApproval = 6,
};

class SocialEventItem {
public:
    SocialEventItem() = default;
    // `type` is mapped as the "type" key is; the resource type is Video.
    SocialEventItem(const std::string& type, std::optional<std::string> creatorUid,
                    std::optional<std::string> creatorUserName, std::int64_t created);

    SocialResourceType ResourceType = SocialResourceType::Video;
    SocialEventType Type = SocialEventType::Unknown;
    std::optional<std::string> CreatorUid;
    std::optional<std::string> CreatorUserName;
    std::optional<std::string> TargetUid;
    std::optional<std::string> TargetUserName;
    std::int64_t Created = 0;  // local milliseconds
    std::shared_ptr<Table> Payload;

    // The lower-cased name: "follow", "reaction", "comment", "achievement", "friendship",
    // "public-deck-approval"; anything else is Unknown.
    static SocialEventType TypeOf(const std::string& name);

    // `delta` is the reply's server-clock difference. Never fails on keys of the wrong kind.
    static std::shared_ptr<SocialEventItem> Parse(const engine::JSONNode& json, std::int64_t delta);
    // One Parse per element; a node that is not a JSON array throws engine::FormatException.
    static std::vector<std::shared_ptr<SocialEventItem>> ParseItems(const engine::JSONNode& json, std::int64_t delta);

    // The event's resource as a video item, built from the payload on the first call and kept; null
    // for follow and friendship events. Throws the scheme id's engine::ArgumentOutOfRangeException
    // (and keeps nothing) when the payload's "uid" is missing or holds no colon.
    std::shared_ptr<RemoteVideoItemDescription> VideoItemDescription();

    bool IsFollowEvent() const { return Type == SocialEventType::Follow; }
    bool IsFriendEvent() const { return Type == SocialEventType::Friendship; }
    bool IsAchievementEvent() const { return Type == SocialEventType::Achievement; }
    bool IsMediaEvent() const { return !IsFollowEvent() && !IsFriendEvent() && !IsAchievementEvent(); }

    // The localised lines of the event panels, every piece trimmed. The achievement line is the
    // payload's "body" and the comment line's message the payload's "message" ("" when missing).
    std::string GetFollowStatus() const;
    std::string GetFriendshipStatus() const;
    std::string GetAchievementStatus() const;
    // For comment and reaction events (which have a video item); a title starting with "article"
    // gives the article lines.
    std::string GetCommentStatus();
    std::string GetReactionStatus();

private:
    std::string VideoTitle();

    std::shared_ptr<RemoteVideoItemDescription> _videoItem;
};

}  // namespace corvalin
