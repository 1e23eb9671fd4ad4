// The playable item of one video file on the phone: its path, and the picture size the local-file
// player builds its stream from (0 until something sets it). Its identity is the object itself: two
// items for one path are two items. The projection starts flat mono over 360 and changes only when
// the type detector's verdict is applied (RecognizerResultExtensions). Main thread (shared app state).
#pragma once

#include <cstdint>
#include <string>

#include "proto/AndroidMessagesFwd.h"
#include "sources/items/VideoItemDescription.h"

namespace corvalin {

class LocalVideoItemDescription : public VideoItemDescription {
public:
    // Title and duration from the file's metadata when it carries one (an empty metadata title
    // stays empty); without metadata the title is the path's last "/"-separated part (the whole
    // path without a "/", empty when it ends with "/") and the duration 0.
    explicit LocalVideoItemDescription(const LocalVideoFileData& data);

    bool Equals(const VideoItemDescription* other) const override { return other == this; }
    VideoWatchType videoWatchType() const override { return VideoWatchType::Local; }

    // The title a file shows before (or without) its metadata, by the rule above.
    static std::string TitleFromPath(const std::string& path);

    std::string path;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

}  // namespace corvalin
