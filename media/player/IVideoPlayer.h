// What the panel buttons and the comment panels get of the player: the current playback, the
// session of the stream being played and the projection. Main thread only.
#pragma once

#include <memory>

namespace corvalin {

class IVideoPlayback;
class IVideoPlayerSession;
class VideoSpheres;

class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;

    virtual std::shared_ptr<IVideoPlayback> Playback() const = 0;
    // Null until the first stream starts; kept after a close until the next start.
    virtual std::shared_ptr<IVideoPlayerSession> Session() const = 0;
    // Null when the scene has no video environment.
    virtual std::shared_ptr<corvalin::VideoSpheres> VideoSpheres() const = 0;
};

}  // namespace corvalin
