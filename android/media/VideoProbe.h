// What the phone's media scanner and type detector learn of one video file, read with FFmpeg's
// libraries (libavformat, libavcodec, libswscale): the length, the container's title tag, and one
// picture taken at 1 s (the last one decoded for a shorter clip) scaled to THUMBNAIL_WIDTH pixels
// wide; or the stereo and spherical layout the file declares itself. The path opens as a file
// alone. The file is outside input: a file FFmpeg cannot open or read gives no probe, a picture
// that cannot be decoded or is larger than MAX_PICTURE_PIXELS gives none, and nothing here throws.
// Threads: any thread; no shared state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "android/support/AndroidMessages.h"
#include "android/support/ImageCodec.h"

namespace android_side {

struct VideoProbe {
    static constexpr int THUMBNAIL_WIDTH = 320;
    static constexpr std::int64_t MAX_PICTURE_PIXELS = 8192LL * 8192LL;

    std::int64_t durationMs = 0;  // 0 when the container tells none
    std::string title;            // the container's "title" tag, "" without one
    std::optional<RgbaImage> thumbnail;

    // Null when the file cannot be opened as a media file.
    static std::optional<VideoProbe> Read(const std::string& path);

    // The layout a file's picture track declares (stereo 3D and spherical side data, Matroska's
    // stereo mode); each part unset when the file says nothing of it.
    struct Layout {
        std::optional<RecognizerResult::StereoMode> stereoMode;
        std::optional<RecognizerResult::SphericalMode> sphericalMode;  // set: the picture is panoramic
    };
    // Null when the file cannot be opened as a media file.
    static std::optional<Layout> ReadLayout(const std::string& path);
};

}  // namespace android_side
