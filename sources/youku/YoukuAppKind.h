// The mode of a Youku grid window, set per window with the scene: which list it asks for and how
// its videos are projected. Any thread: a plain value.
#pragma once

#include <cstdint>

namespace corvalin {

enum class YoukuAppKind : std::int32_t {
    YoukuApp = 0,  // flat videos
    YoukuApp360 = 1,
    YoukuApp3D = 2,
};

}  // namespace corvalin
