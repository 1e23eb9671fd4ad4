// Video clips made by tests at test time with the ffmpeg program (FFmpeg's test pattern, MPEG-4
// video in an MP4 file), so no clip from elsewhere is committed. Any thread.
#pragma once

#include <string>

namespace testsupport {

// Writes a clip of `seconds` at width x height (the folders on the way are made) with the
// container's title tag when `title` is not empty; false when ffmpeg failed or is missing.
bool MakeClip(const std::string& path, double seconds, int width, int height, const std::string& title = "");
// ffmpeg's own picture of the clip at `seconds`, scaled to `width`, as a PNG.
bool ExtractFramePng(const std::string& clip, double seconds, int width, const std::string& png);

}  // namespace testsupport
