// A plain record of an online video's fields with the same scheme-id rule as the item. Declared
// for the scene's data; nothing in the app creates or reads it. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvalin {

class CommentModel;
class ProfileItem;

struct VideoData {
    std::string type;
    std::string id;
    std::string title;
    std::string icon;
    std::string description;
    std::int32_t viewCount = 0;
    std::int32_t commentCount = 0;
    std::int32_t reactionCount = 0;
    std::int32_t totalConnectionCount = 0;
    std::int64_t created = 0;
    std::string source;
    std::optional<std::vector<std::shared_ptr<CommentModel>>> comments;
    std::optional<std::vector<std::shared_ptr<ProfileItem>>> connections;

    // As RemoteVideoItemDescription's.
    std::string schemeId() const;
    void SetSchemeId(const std::optional<std::string>& value);
};

}  // namespace corvalin
