// The video kind codes the source bridges and panels pass around. Any thread: constants.
#pragma once

namespace corvalin {

struct AppVideoConstants {
    static constexpr int TYPE_VIDEO_2D = 0;
    static constexpr int TYPE_VIDEO_3D = 1;
    static constexpr int TYPE_VIDEO_360 = 2;
    static constexpr int TYPE_VIDEO_180 = 3;
    static constexpr int TYPE_VIDEO_270 = 4;
};

}  // namespace corvalin
