// The mode of a YouTube grid window, set per window with the scene: which list it asks for and how
// its videos are projected. Any thread: a plain value.
#pragma once

#include <cstdint>

namespace corvalin {

enum class YoutubeAppKind : std::int32_t {
    YoutubeApp = 0,  // flat videos
    YoutubeApp360 = 1,
    YoutubeApp3D = 2,
    YoutubeEditorsChoice = 3,
};

}  // namespace corvalin
