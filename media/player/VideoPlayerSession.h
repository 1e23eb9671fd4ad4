// The session of one started item: its streams (shared with the stream result, not copied) and the
// one playing. Constructing it starts the stream at the start index; an error while starting is
// logged and the session stays in place. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "media/player/IVideoPlayback.h"
#include "media/player/IVideoPlayerSession.h"

namespace corvalin {

class VideoPlayerSession : public IVideoPlayerSession {
public:
    static constexpr const char* TAG = "VideoPlayer";

    VideoPlayerSession(std::shared_ptr<IVideoPlayback> playback, std::shared_ptr<VideoItemDescription> description,
                       std::shared_ptr<const std::vector<VideoStream>> streams, std::size_t startIndex);

    bool IsHls() const override;
    const std::shared_ptr<VideoItemDescription>& CurrentDescription() const override { return _description; }
    // Throws engine::ArgumentOutOfRangeException when the session's stream could not be started.
    const VideoStream& CurrentVideoStream() const override;
    const std::vector<VideoStream>& VideoStreams() const override { return *_streams; }
    PlayingInfo CurrentPlayingInfo() const override;
    std::size_t CurrentVideoStreamIndex() const override { return _currentIndex; }
    void SetCurrentVideoStreamIndex(std::size_t index) override;

private:
    std::shared_ptr<IVideoPlayback> _playback;
    std::shared_ptr<const std::vector<VideoStream>> _streams;
    std::size_t _currentIndex = 0;
    std::shared_ptr<VideoItemDescription> _description;
};

}  // namespace corvalin
