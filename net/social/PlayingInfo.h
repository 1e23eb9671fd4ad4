// The playback snapshot a post to a resource carries: where the video is, how long it is, whether it
// plays and how it is projected. A value, copied on every call; all zero (not playing, Mono, flat)
// is valid and is what the player panel's buttons send. Any thread (a plain value).
#pragma once

#include <cstdint>

#include "core/util/Table.h"
#include "media/player/StereoVideoType.h"

namespace corvalin {

struct PlayingInfo {
    PlayingInfo() = default;
    PlayingInfo(std::int64_t position, std::int64_t duration, bool isPlaying, StereoVideoType stereoMode,
                bool isPanoramic)
        : Position(position), Duration(duration), IsPlaying(isPlaying), StereoMode(stereoMode),
          IsPanoramic(isPanoramic) {}

    std::int64_t Position = 0;  // milliseconds, as the player reports it
    std::int64_t Duration = 0;  // milliseconds
    bool IsPlaying = false;
    StereoVideoType StereoMode = StereoVideoType::Mono;
    bool IsPanoramic = false;

    // Adds "position", "duration", "isplaying" and "metaTags" (["360" or "2d", then "flat",
    // "vertical3d" or "horizontal3d"]); nothing for a null table. A StereoMode outside the three
    // throws engine::ArgumentOutOfRangeException, and a key the table holds already
    // engine::ArgumentException; either way nothing is added.
    void WriteToPayloads(Table* payloads) const;
};

}  // namespace corvalin
