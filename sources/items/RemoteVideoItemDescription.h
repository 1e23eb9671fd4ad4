// An online video: its source type and id (together the scheme id, the item's identity), preview,
// counters, the current user's reaction, the latest comment and the connections who watched it.
// A shared object: lists, tiles, the player and requests hold the same item, and merges rewrite
// its title and icon in place. Absent texts are empty. Main thread (shared app state).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/Table.h"
#include "engine/json/JsonMapper.h"
#include "sources/items/VideoItemDescription.h"

namespace corvalin {

class CommentModel;
class ProfileItem;
class SharedVideoItemDescription;

namespace Data::V4::Generated {
struct Resource;
}

class RemoteVideoItemDescription : public VideoItemDescription {
public:
    // Every field at its default.
    RemoteVideoItemDescription() = default;
    // A video resource of the fourth API generation. Throws engine::ArgumentException "cannot cast
    // resource with type TYPE to video" for any other type, and the scheme id's error for an id
    // without a colon. Missing data, stats or social data read as zero and empty.
    explicit RemoteVideoItemDescription(const Data::V4::Generated::Resource& resource);
    // A room queue's item: the common fields, the shared item's type, then its scheme id (an empty
    // type therefore gives "unknown").
    explicit RemoteVideoItemDescription(const SharedVideoItemDescription& shared);

    // Same run-time class and the same scheme id (ordinal). A derived kind never equals a plain one.
    bool Equals(const VideoItemDescription* other) const override;
    VideoWatchType videoWatchType() const override { return VideoWatchType::Remote; }

    // "type:id", with "unknown" for an empty type.
    std::string schemeId() const;
    // The first piece before a colon becomes the type, the second the id, further pieces are
    // dropped. An absent or empty value, or one without a colon, throws
    // engine::ArgumentOutOfRangeException and leaves the item unchanged.
    void SetSchemeId(const std::optional<std::string>& value);

    // Fills the item from a JSON object by field names, letter case ignored ("schemeId" by the split
    // rule, enumerations by their numbers; "videoWatchType" and "EyeState" are not read). A value
    // of the wrong kind throws engine::FormatException naming the field; the fields read before it
    // keep their new values.
    void FillByName(const nlohmann::json& object);

    std::string type;  // "youtube", "youku", "vimeo", "facebook" select a bridge; others pass through
    std::string id;    // the video's id within its source
    std::string icon;
    std::string description;
    std::int64_t viewCount = 0;
    std::int32_t commentCount = 0;
    std::int32_t reactionCount = 0;
    std::int32_t totalConnectionCount = 0;
    std::string myReaction;
    std::int64_t created = 0;  // as the building path delivers it (ms since the epoch from the resource lists)
    std::string source;
    std::shared_ptr<Table> payloads;
    std::optional<std::vector<std::shared_ptr<CommentModel>>> comments;
    std::optional<std::vector<std::shared_ptr<ProfileItem>>> connections;

    static void DescribeJson(engine::JsonProperties<RemoteVideoItemDescription>& p);

protected:
    RemoteVideoItemDescription(CommonFields tag, const VideoItemDescription& other)
        : VideoItemDescription(tag, other) {}
};

}  // namespace corvalin
