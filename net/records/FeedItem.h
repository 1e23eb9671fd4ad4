// One entry of the friends' feed ("v2/feed"): a video with its counters, the latest comment, the
// connections who watched it, the reaction counts and the current user's reaction. Read from a
// reply, never written back. Main thread (parsed in the reply callbacks; shared app state).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"

namespace corvalin {

class CommentModel;
class ProfileItem;
class RemoteVideoItemDescription;

class FeedItem {
public:
    std::optional<std::string> videoId;  // "_id": the video's scheme id
    std::optional<std::string> title;
    std::optional<std::string> icon;  // preview image address
    std::string description;
    std::int64_t duration = 0;
    std::int32_t commentCount = 0;
    std::int64_t viewCount = 0;
    std::int32_t reactionCount = 0;
    std::int32_t totalConnectionCount = 0;
    std::vector<std::shared_ptr<CommentModel>> comments;  // at most the one "lastComment"
    std::vector<std::shared_ptr<ProfileItem>> connections;
    std::optional<std::vector<std::string>> users;
    std::map<std::string, std::int64_t> reactions;  // "count": reaction name to how many gave it
    bool isBookmarkedByMe = false;
    std::string myReaction;  // "meReaction"
    std::optional<std::string> source;
    std::int64_t time = 0;  // "created_ts" on the local clock, milliseconds
    std::optional<std::vector<std::string>> metaTags;
    std::optional<std::string> ownerFacebookId;

    // `delta` is the reply's server-clock difference. Never fails on keys of the wrong kind.
    static std::shared_ptr<FeedItem> Parse(const engine::JSONNode& json, std::int64_t delta);
    // One Parse per element; a node that is not a JSON array throws engine::FormatException.
    static std::vector<std::shared_ptr<FeedItem>> ParseItems(const engine::JSONNode& json, std::int64_t delta);

    // A new video item: title, scheme id, icon, duration, description, counters, comments,
    // connections, source and the projection from the meta tags; not the time, the own reaction,
    // the bookmark flag or payloads. Throws the scheme id's engine::ArgumentOutOfRangeException
    // for a "_id" that is missing or holds no colon.
    std::shared_ptr<RemoteVideoItemDescription> ToVideoItemDescription() const;
    operator std::shared_ptr<RemoteVideoItemDescription>() const { return ToVideoItemDescription(); }
};

}  // namespace corvalin
