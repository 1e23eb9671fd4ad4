// The playback of one kind of item (online or local) as the player, its window and the panel
// buttons see it: control, position, the five playback events, the stream request and the
// once-a-frame end check. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/Promise.h"
#include "engine/kernel/Event.h"
#include "media/player/IConcreteVideoPlayerExternal.h"
#include "media/player/RequestProviderResult.h"
#include "media/player/VideoStream.h"

namespace corvalin {

class VideoItemDescription;

class IVideoPlayback {
public:
    virtual ~IVideoPlayback() = default;

    virtual void ResumeVideo() = 0;
    virtual void PauseVideo() = 0;
    virtual void Seek(std::int64_t time) = 0;
    virtual bool IsPlaying() = 0;
    // Milliseconds.
    virtual std::int64_t CurrentTime() = 0;
    virtual std::int64_t VideoLength() = 0;
    virtual engine::EventToken AddOnResume(std::function<void()> handler) = 0;
    virtual void RemoveOnResume(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnPause(std::function<void()> handler) = 0;
    virtual void RemoveOnPause(engine::EventToken token) = 0;
    // The time sought, in milliseconds.
    virtual engine::EventToken AddOnSeek(std::function<void(std::int64_t)> handler) = 0;
    virtual void RemoveOnSeek(engine::EventToken token) = 0;
    // (current time, length), milliseconds.
    virtual engine::EventToken AddOnPositionChanged(std::function<void(std::int64_t, std::int64_t)> handler) = 0;
    virtual void RemoveOnPositionChanged(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnVideoEnded(std::function<void()> handler) = 0;
    virtual void RemoveOnVideoEnded(engine::EventToken token) = 0;
    virtual void SetVideoItemDescription(std::shared_ptr<VideoItemDescription> description) = 0;
    virtual IConcreteVideoPlayerExternal& Player() = 0;
    // The streams of the item last handed over.
    virtual engine::Promise<RequestProviderResult> RequestStreams() = 0;
    // The end check; the window calls it once per frame.
    virtual void Update() = 0;
    // Empties all five events.
    virtual void ClearEvents() = 0;
    // Switches to the stream keeping the position and the volume.
    virtual void SetStream(const VideoStream& stream, bool isHls) = 0;
};

}  // namespace corvalin
