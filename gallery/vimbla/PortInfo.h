// The records of the photo-sharing service's ports as its replies describe them: a port, its
// slides, each slide's tiling, tiles, links to other slides and comment points.
//
// Read-only: the values are set by the reader and never change, so the windows, the 360 view and
// the comments cache share one record (std::shared_ptr) instead of copying it. Text fields read as
// empty and numbers as 0 when their key is absent or null; arrays and nested records are then absent
// (std::nullopt / nullptr), which is not the same as an empty one. Keys the records do not know are
// ignored; a value of the wrong JSON type fails the read (engine::FormatException). Any thread:
// plain values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonMapper.h"
#include "engine/math/Vector3.h"

namespace corvalin {

namespace Vimbla {
class UserInfo;
}

class TileInfo {
public:
    const std::string& ImageUrl() const { return _imageUrl; }
    std::int32_t Size() const { return _size; }
    static void DescribeJson(engine::JsonProperties<TileInfo>& p);

private:
    std::string _imageUrl;
    std::int32_t _size = 0;
};

class GridInfo {
public:
    using TileList = std::optional<std::vector<std::shared_ptr<TileInfo>>>;

    const std::string& Version() const { return _version; }
    std::int32_t OriginalImageWidth() const { return _originalImageWidth; }
    std::int32_t OriginalImageHeight() const { return _originalImageHeight; }
    std::int32_t TextureSize() const { return _textureSize; }
    // Columns around the viewer, and rows from the bottom up.
    std::int32_t CountX() const { return _countX; }
    std::int32_t CountY() const { return _countY; }
    // CountX x CountY of them, as the service lists them; the reader does not check the count.
    const TileList& Tiles() const { return _tiles; }
    static void DescribeJson(engine::JsonProperties<GridInfo>& p);

private:
    std::string _version;
    std::int32_t _originalImageWidth = 0;
    std::int32_t _originalImageHeight = 0;
    std::int32_t _textureSize = 0;
    std::int32_t _countX = 0;
    std::int32_t _countY = 0;
    TileList _tiles;
};

// A point on the sphere around the viewer that comments are attached to.
class CommentPointInfo {
public:
    const std::string& Id() const { return _id; }
    // x, y, z in the engine's axes (y up); absent when the service sent fewer than three numbers.
    const std::optional<std::vector<float>>& Position() const { return _position; }
    std::optional<engine::Vector3> PositionVec() const;
    // The service's own count; the markers count the comments they receive instead.
    std::int32_t Total() const { return _total; }
    static void DescribeJson(engine::JsonProperties<CommentPointInfo>& p);

private:
    std::string _id;
    std::optional<std::vector<float>> _position;
    std::int32_t _total = 0;
};

class PointsContainer {
public:
    using PointList = std::optional<std::vector<std::shared_ptr<CommentPointInfo>>>;

    const PointList& Comments() const { return _comments; }
    static void DescribeJson(engine::JsonProperties<PointsContainer>& p);

private:
    PointList _comments;
};

// A link from one slide to another slide of the same port.
class SlideTransitionInfo {
public:
    const std::string& Id() const { return _id; }
    const std::string& SlideId() const { return _slideId; }
    const std::optional<std::vector<float>>& Position() const { return _position; }
    std::optional<engine::Vector3> PositionVec() const;
    const std::string& PreviewUrl() const { return _previewUrl; }
    static void DescribeJson(engine::JsonProperties<SlideTransitionInfo>& p);

private:
    std::string _id;
    std::string _slideId;
    std::optional<std::vector<float>> _position;
    std::string _previewUrl;
};

class SlideInfo {
public:
    using TransitionList = std::optional<std::vector<std::shared_ptr<SlideTransitionInfo>>>;

    SlideInfo() = default;

    const std::string& Id() const { return _id; }
    const std::string& Description() const { return _description; }
    const std::string& Title() const { return _title; }
    const std::string& Type() const { return _type; }
    const std::string& PreviewUrl() const { return _previewUrl; }
    std::int32_t CommentsCount() const { return _commentsCount; }
    const TransitionList& Transitions() const { return _transitions; }
    const std::shared_ptr<PointsContainer>& Points() const { return _points; }
    const std::shared_ptr<corvalin::GridInfo>& GridInfo() const { return _gridInfo; }
    static void DescribeJson(engine::JsonProperties<SlideInfo>& p);

private:
    std::string _id;
    std::string _description;
    std::string _title;
    std::string _type;
    std::string _previewUrl;
    std::int32_t _commentsCount = 0;
    TransitionList _transitions;
    std::shared_ptr<PointsContainer> _points;
    std::shared_ptr<corvalin::GridInfo> _gridInfo;
};

// One port: a post of one or more 360 photos.
class PortInfo : public engine::JsonReadable<PortInfo> {
public:
    using SlideList = std::optional<std::vector<std::shared_ptr<SlideInfo>>>;

    const std::string& Id() const { return _id; }
    const std::string& Description() const { return _description; }
    const std::string& Title() const { return _title; }
    const std::optional<std::vector<std::string>>& Tags() const { return _tags; }
    const std::shared_ptr<Vimbla::UserInfo>& Author() const { return _author; }
    const std::string& CreatedAt() const { return _createdAt; }
    std::int32_t CommentsCount() const { return _commentsCount; }
    std::int32_t LikesCount() const { return _likesCount; }
    bool IsTour() const { return _isTour; }
    // In order; the first slide is the one shown first.
    const SlideList& Slides() const { return _slides; }

    // A copy sharing every field of this port but the slides, which are `slides`; this port stays
    // as it is.
    std::shared_ptr<PortInfo> CopyWithSlides(SlideList slides) const;

    static void DescribeJson(engine::JsonProperties<PortInfo>& p);

private:
    std::string _id;
    std::string _description;
    std::string _title;
    std::optional<std::vector<std::string>> _tags;
    std::shared_ptr<Vimbla::UserInfo> _author;
    std::string _createdAt;
    std::int32_t _commentsCount = 0;
    std::int32_t _likesCount = 0;
    bool _isTour = false;
    SlideList _slides;
};

}  // namespace corvalin
