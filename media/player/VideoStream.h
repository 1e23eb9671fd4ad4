// One playable quality of a video: its stream address (or a local file's path), an optional separate
// audio stream, the label shown in the quality window and the picture size. Immutable once built;
// ordered by width, then height, so a sorted list starts with the smallest picture.
// Any thread: a plain value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Table.h"
#include "engine/math/Vector2.h"

namespace corvalin {

class VideoStream {
public:
    // `audioUrl` empty: the video stream carries its own sound; `quality` empty for a local file.
    VideoStream(std::string url, std::int32_t width, std::int32_t height, std::string quality, std::string audioUrl)
        : _url(std::move(url)),
          _audioUrl(std::move(audioUrl)),
          _quality(std::move(quality)),
          _width(width),
          _height(height) {}

    const std::string& Url() const { return _url; }
    const std::string& AudioUrl() const { return _audioUrl; }
    const std::string& Quality() const { return _quality; }
    std::int32_t Width() const { return _width; }
    std::int32_t Height() const { return _height; }
    engine::Vector2 Dimensions() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

    // Negative, zero or positive as this stream sorts before, with or after `other`.
    int CompareTo(const VideoStream& other) const;
    bool operator<(const VideoStream& other) const { return CompareTo(other) < 0; }

    // Adds "quality", "width" and "height" to a request body; throws engine::ArgumentException when
    // the table holds any of them already, and then adds nothing.
    void WriteToPayloads(Table& table) const;

    std::string ToString() const { return "VideoStream"; }

    // The streams of a JSON array of stream objects (as fetcher scripts return them), in order: each
    // object's keys are the constructor's parameter names, "url", "width", "height", "quality" and
    // "audioUrl", matched without regard to case; a missing or null text reads empty, a missing size
    // 0, and a null element is skipped. Throws engine::FormatException for text that is not such an
    // array or a size that is not a whole number in range.
    static std::vector<VideoStream> ParseList(std::string_view text);

private:
    std::string _url;
    std::string _audioUrl;
    std::string _quality;
    std::int32_t _width;
    std::int32_t _height;
};

}  // namespace corvalin
