// The stream being played for one opened item: which of the item's streams plays, and switching to
// another one (the quality window). Replaced by the player at each start. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "media/player/VideoStream.h"
#include "net/social/PlayingInfo.h"

namespace corvalin {

class VideoItemDescription;

class IVideoPlayerSession {
public:
    virtual ~IVideoPlayerSession() = default;

    // True only for an online item of the source "youku".
    virtual bool IsHls() const = 0;
    virtual const std::shared_ptr<VideoItemDescription>& CurrentDescription() const = 0;
    virtual const VideoStream& CurrentVideoStream() const = 0;
    virtual const std::vector<VideoStream>& VideoStreams() const = 0;
    // Position and length from the playback; IsPlaying true, Mono and panoramic whatever plays (the
    // view-time report puts in what the user watched).
    virtual PlayingInfo CurrentPlayingInfo() const = 0;
    virtual std::size_t CurrentVideoStreamIndex() const = 0;
    // Plays streams[index] keeping the position and the volume; an index outside the list throws
    // engine::ArgumentOutOfRangeException and changes nothing.
    virtual void SetCurrentVideoStreamIndex(std::size_t index) = 0;
};

}  // namespace corvalin
