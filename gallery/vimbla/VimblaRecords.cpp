// The descriptions of the photo-sharing service's records, in one place so that their shared
// reading rules stay side by side.
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/VimblaJson.h"
#include "gallery/vimbla/VimblaUserInfo.h"

namespace corvalin {

using VimblaJson::Field;
using VimblaJson::PositionField;

namespace {

// Takes the first three numbers as x, y and z and ignores further ones: [0, 0, 1, 5] gives (0, 0,
// 1). An absent position stays absent instead of becoming the zero vector, so callers must test
// the result.
std::optional<engine::Vector3> VectorOf(const std::optional<std::vector<float>>& position) {
    if (!position || position->size() < 3) return std::nullopt;
    return engine::Vector3((*position)[0], (*position)[1], (*position)[2]);
}

}  // namespace

// Each Custom ties a JSON key to a reader bound to one member. The member's type selects the
// JsonValue rule, so changing that type also changes what JSON the key accepts.
void TileInfo::DescribeJson(engine::JsonProperties<TileInfo>& p) {
    p.Name("TileInfo").Custom("imageUrl", Field(&TileInfo::_imageUrl)).Custom("size", Field(&TileInfo::_size));
}

// Every key here goes through Field, so after reading, a countX or countY sent as null looks the
// same as one sent with its start value.
void GridInfo::DescribeJson(engine::JsonProperties<GridInfo>& p) {
    p.Name("GridInfo")
        .Custom("version", Field(&GridInfo::_version))
        .Custom("originalImageWidth", Field(&GridInfo::_originalImageWidth))
        .Custom("originalImageHeight", Field(&GridInfo::_originalImageHeight))
        .Custom("textureSize", Field(&GridInfo::_textureSize))
        .Custom("countX", Field(&GridInfo::_countX))
        .Custom("countY", Field(&GridInfo::_countY))
        .Custom("tiles", Field(&GridInfo::_tiles));
}

// Converted anew from the stored numbers on each call; nothing is cached.
std::optional<engine::Vector3> CommentPointInfo::PositionVec() const { return VectorOf(_position); }

// The position takes PositionField, not Field: null clears it instead of keeping the earlier
// value, and so does an array of two numbers.
void CommentPointInfo::DescribeJson(engine::JsonProperties<CommentPointInfo>& p) {
    p.Name("CommentPointInfo")
        .Custom("_id", Field(&CommentPointInfo::_id))
        .Custom("position", PositionField(&CommentPointInfo::_position))
        .Custom("total", Field(&CommentPointInfo::_total));
}

// A container read from {"comments": null} is still a container; its _comments just keeps its
// start value.
void PointsContainer::DescribeJson(engine::JsonProperties<PointsContainer>& p) {
    p.Name("PointsContainer").Custom("comments", Field(&PointsContainer::_comments));
}

// Shares VectorOf with the comment points, so both kinds of position treat absent and surplus
// numbers alike.
std::optional<engine::Vector3> SlideTransitionInfo::PositionVec() const { return VectorOf(_position); }

// "_id" and "slideId" are separate values; neither is checked against the other or against any
// loaded slide.
void SlideTransitionInfo::DescribeJson(engine::JsonProperties<SlideTransitionInfo>& p) {
    p.Name("SlideTransitionInfo")
        .Custom("_id", Field(&SlideTransitionInfo::_id))
        .Custom("slideId", Field(&SlideTransitionInfo::_slideId))
        .Custom("position", PositionField(&SlideTransitionInfo::_position))
        .Custom("previewUrl", Field(&SlideTransitionInfo::_previewUrl));
}

// The key "grid" fills _gridInfo, the one member here whose name differs from its key.
void SlideInfo::DescribeJson(engine::JsonProperties<SlideInfo>& p) {
    p.Name("SlideInfo")
        .Custom("_id", Field(&SlideInfo::_id))
        .Custom("description", Field(&SlideInfo::_description))
        .Custom("title", Field(&SlideInfo::_title))
        .Custom("type", Field(&SlideInfo::_type))
        .Custom("previewUrl", Field(&SlideInfo::_previewUrl))
        .Custom("commentsCount", Field(&SlideInfo::_commentsCount))
        .Custom("transitions", Field(&SlideInfo::_transitions))
        .Custom("points", Field(&SlideInfo::_points))
        .Custom("grid", Field(&SlideInfo::_gridInfo));
}

// Leaves this port untouched, so those who share it see no change. The list comes in by value and
// is moved into the copy, so the caller's own list is not altered either.
std::shared_ptr<PortInfo> PortInfo::CopyWithSlides(SlideList slides) const {
    auto copy = std::make_shared<PortInfo>(*this);
    // Until it is returned the copy is known only here, so writing its private field cannot
    // disturb another reader.
    copy->_slides = std::move(slides);
    return copy;
}

// The counts are taken as sent: commentsCount is not compared with the slides' own commentsCount
// values.
void PortInfo::DescribeJson(engine::JsonProperties<PortInfo>& p) {
    p.Name("PortInfo")
        .Custom("_id", Field(&PortInfo::_id))
        .Custom("description", Field(&PortInfo::_description))
        .Custom("title", Field(&PortInfo::_title))
        .Custom("tags", Field(&PortInfo::_tags))
        .Custom("author", Field(&PortInfo::_author))
        .Custom("createdAt", Field(&PortInfo::_createdAt))
        .Custom("commentsCount", Field(&PortInfo::_commentsCount))
        .Custom("likesCount", Field(&PortInfo::_likesCount))
        .Custom("isTour", Field(&PortInfo::_isTour))
        .Custom("slides", Field(&PortInfo::_slides));
}

// The port, slide and point ids are stored as read and not resolved to records here, so a comment
// may name a point that is not loaded.
void CommentInfo::DescribeJson(engine::JsonProperties<CommentInfo>& p) {
    p.Name("CommentInfo")
        .Custom("_id", Field(&CommentInfo::_id))
        .Custom("portId", Field(&CommentInfo::_portId))
        .Custom("slideId", Field(&CommentInfo::_slideId))
        .Custom("pointId", Field(&CommentInfo::_pointId))
        .Custom("text", Field(&CommentInfo::_text))
        .Custom("createdAt", Field(&CommentInfo::_createdAt))
        .Custom("author", Field(&CommentInfo::_author));
}

namespace Vimbla {

// Both counts start at 0, so a null toursCount cannot be told from a user without tours.
void UserInfo::DescribeJson(engine::JsonProperties<UserInfo>& p) {
    p.Name("UserInfo")
        .Custom("id", Field(&UserInfo::_id))
        .Custom("displayName", Field(&UserInfo::_displayName))
        .Custom("toursCount", Field(&UserInfo::_toursCount))
        .Custom("portsCount", Field(&UserInfo::_portsCount));
}

// {"name": "sea", "count": null} gives the tag "sea" with 0 uses.
void Tag::DescribeJson(engine::JsonProperties<Tag>& p) {
    p.Name("Tag").Custom("name", Field(&Tag::_name)).Custom("count", Field(&Tag::_count));
}

}  // namespace Vimbla

// The sizes are independent: a null one stays empty, with no fallback to its neighbours.
void AvatarSizes::DescribeJson(engine::JsonProperties<AvatarSizes>& p) {
    p.Name("AvatarSizes")
        .Custom("small", Field(&AvatarSizes::_small))
        .Custom("medium", Field(&AvatarSizes::_medium))
        .Custom("large", Field(&AvatarSizes::_large));
}

// The keys "src" and "size" fill _source and _sizes. A null "size" leaves the pointer null, so
// test Sizes() before following it.
void AvatarInfo::DescribeJson(engine::JsonProperties<AvatarInfo>& p) {
    p.Name("AvatarInfo")
        .Custom("provider", Field(&AvatarInfo::_provider))
        .Custom("src", Field(&AvatarInfo::_source))
        .Custom("size", Field(&AvatarInfo::_sizes));
}

// A null password reads as empty text, the same as one sent empty.
void AuthProvider::DescribeJson(engine::JsonProperties<AuthProvider>& p) {
    p.Name("AuthProvider")
        .Custom("id", Field(&AuthProvider::_id))
        .Custom("name", Field(&AuthProvider::_name))
        .Custom("password", Field(&AuthProvider::_password));
}

}  // namespace corvalin
