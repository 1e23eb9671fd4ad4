// Video clips made by tests at test time with the ffmpeg program (FFmpeg's test pattern, MPEG-4
// video in an MP4 file), and the players' set of clips that scripts/make-clips makes (CTest makes
// it once before the tests; a test run by hand makes it on first use), so no clip from elsewhere
// is committed. Any thread.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Writes a clip of `seconds` at width x height (the folders on the way are made) with the
// container's title tag when `title` is not empty and ffmpeg's `outputOptions` before the path
// (stream metadata, say); false when ffmpeg failed or is missing.
bool MakeClip(const std::string& path, double seconds, int width, int height, const std::string& title = "",
              const std::vector<std::string>& outputOptions = {});
// ffmpeg's own picture of the clip at `seconds`, scaled to `width`, as a PNG.
bool ExtractFramePng(const std::string& clip, double seconds, int width, const std::string& png);

// The folder of scripts/make-clips' clips ("clip.mp4", "hls360/index.m3u8", ...), made when
// missing; empty when they cannot be made.
std::string Clips();

}  // namespace testsupport
