// The streaming presenter's view of the Java player (the streaming component). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/kernel/Event.h"

namespace corvalin {

// Lets a caller start, switch, pause and position streaming playback without knowing the component
// behind it. Streams come in two forms, each with a play and a switch call: HLS takes one address,
// composite takes separate ones for the item and its audio.
class IExoVideoPlayerView {
public:
    virtual ~IExoVideoPlayerView() = default;
    // Keep the returned token: RemoveOnPlayerReady needs it to take this handler off again.
    virtual engine::EventToken AddOnPlayerReady(std::function<void()> handler) = 0;
    virtual void RemoveOnPlayerReady(engine::EventToken token) = 0;
    virtual bool IsPlaying() = 0;
    virtual void SetIsPlaying(bool playing) = 0;
    virtual std::int64_t CurrentTime() = 0;
    virtual std::int64_t VideoLength() = 0;
    virtual void SwitchHLS(const std::string& itemUrl, std::int32_t itemWidth, std::int32_t itemHeight) = 0;
    virtual void SwitchComposite(const std::string& itemUrl, const std::string& itemAudioUrl, std::int32_t itemWidth,
                                 std::int32_t itemHeight) = 0;
    virtual void PlayHLS(const std::string& itemUrl, std::int32_t itemWidth, std::int32_t itemHeight) = 0;
    virtual void PlayComposite(const std::string& itemUrl, const std::string& itemAudioUrl, std::int32_t itemWidth,
                               std::int32_t itemHeight) = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetTime(std::int64_t time) = 0;
};

}  // namespace corvalin
