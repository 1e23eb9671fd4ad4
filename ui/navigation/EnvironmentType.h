// The scene environment a window needs: the skybox, the video spheres, the photo viewer or the
// 360-photo viewer. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class EnvironmentType { Skybox = 0, VideoEnvironment = 1, PhotoViewer = 2, VimblaViewer = 3 };

const char* ToString(EnvironmentType type);

}  // namespace corvalin
