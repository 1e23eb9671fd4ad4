// A playback back end as the player drives it: start a stream, the prepared notice, play, pause,
// seek, and the position and length in milliseconds. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/kernel/Event.h"
#include "media/player/IConcreteVideoPlayerExternal.h"
#include "media/player/VideoStream.h"

namespace corvalin {

class IConcreteVideoPlayer : public virtual IConcreteVideoPlayerExternal {
public:
    virtual void SetStream(const VideoStream& stream, bool isHls, bool saveCurrentPosAndVolume) = 0;
    // Raised on the main thread once the back end has prepared the stream.
    virtual engine::EventToken AddOnVideoReady(std::function<void()> handler) = 0;
    virtual void RemoveOnVideoReady(engine::EventToken token) = 0;
    virtual void ResumeVideo() = 0;
    virtual void PauseVideo() = 0;
    virtual void Seek(std::int64_t msTime) = 0;
    virtual bool IsPlaying() = 0;
    virtual std::int64_t CurrentTime() = 0;
    virtual std::int64_t VideoLength() = 0;
};

}  // namespace corvalin
