// What a stream request gives the player: the projection, the streams (sorted smallest first for
// online videos) and whether they are HLS playlists. Any thread: a plain value.
#pragma once

#include <vector>

#include "media/player/EyeState.h"
#include "media/player/VideoStream.h"

namespace corvalin {

struct RequestProviderResult {
    corvalin::EyeState EyeState;
    std::vector<VideoStream> VideoStreams;
    bool IsHls = false;

    // Every field zero or empty.
    static const RequestProviderResult Empty;
};

inline const RequestProviderResult RequestProviderResult::Empty{};

}  // namespace corvalin
