// A bookmarked resource as the bookmark paths return it: its texts and counters (seconds kept as
// sent), the reaction counts by tag and, for a video, its video item, built when it is parsed.
// Read from a reply, never written back. Main thread (shared app state).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/Table.h"
#include "engine/json/JSONNode.h"

namespace corvalin {

class RemoteVideoItemDescription;

class BookmarkItem {
public:
    // The reaction tags, in the order of ReactionAmounts.
    static constexpr std::array<const char*, 8> EmotionsTags{"lol", "wow", "love", "scary",
                                                             "cute", "win", "wtf", "trending"};

    std::string Title;
    std::string Icon;
    std::optional<std::vector<std::string>> MetaTags;
    std::string Type;
    std::string Description;
    std::int64_t Duration = 0;
    std::int32_t ViewCount = 0;
    std::int32_t CommentCount = 0;
    std::int32_t ReactionCount = 0;
    std::int64_t Created = 0;  // seconds, as sent
    std::string Source;
    std::shared_ptr<Table> Payloads;  // the whole entry
    std::array<std::int32_t, EmotionsTags.size()> ReactionAmounts{};
    std::string OwnerFacebookId;
    std::string URL;         // the article's or page's address
    std::string MyReaction;  // "mainReaction"
    std::string SchemeId;    // "_id"
    std::shared_ptr<RemoteVideoItemDescription> VideoItemDescription;  // video bookmarks only

    // An entry that is not a JSON object throws engine::FormatException; a video whose "_id" is
    // missing or holds no colon throws the scheme id's engine::ArgumentOutOfRangeException.
    static std::shared_ptr<BookmarkItem> Parse(const engine::JSONNode& json);
    // One Parse per element; not a JSON array, or one failing entry, throws.
    static std::vector<std::shared_ptr<BookmarkItem>> ParseItems(const engine::JSONNode& json);

    // "type" in any letter case is "video".
    bool IsVideo() const;
    // Builds VideoItemDescription for a video bookmark; leaves it null otherwise.
    void InitVideoItemDescription();
};

}  // namespace corvalin
