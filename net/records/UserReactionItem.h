// One reaction of a user ("v2/reactions" filtered by user): the reaction's name and the resource it
// was given to, as a video item (an article keeps only its title and icon, plus its address).
// A value; read from a reply, never written back. Main thread (shared app state).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"

namespace corvalin {

class RemoteVideoItemDescription;

struct UserReactionItem {
    UserReactionItem() = default;
    UserReactionItem(std::optional<std::string> articleUrl, std::string emoji, bool isVideo,
                     std::shared_ptr<RemoteVideoItemDescription> videoItemDescription)
        : ArticleUrl(std::move(articleUrl)), Emoji(std::move(emoji)), IsVideo(isVideo),
          VideoItemDescription(std::move(videoItemDescription)) {}

    std::optional<std::string> ArticleUrl;  // absent for a video
    std::string Emoji;                      // the entry's "type"
    bool IsVideo = false;                   // payload "resourceType" exactly "video"
    std::shared_ptr<RemoteVideoItemDescription> VideoItemDescription;

    // `delta` is not used: a reaction keeps "created_ts" in seconds as sent. A video whose payload
    // "uid" is missing or holds no colon throws the scheme id's engine::ArgumentOutOfRangeException.
    static UserReactionItem Parse(const engine::JSONNode& json, std::int64_t delta);
    // One Parse per element; not a JSON array, or one failing entry, throws.
    static std::vector<UserReactionItem> ParseItems(const engine::JSONNode& json, std::int64_t delta);
};

}  // namespace corvalin
