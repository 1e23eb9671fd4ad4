/*
 * Keeps the index of the chosen stream in a shared list and hands that stream to the playback. The
 * constructor and later stream changes take the same path through SetCurrentVideoStreamIndex,
 * which checks the index before it changes anything. A null list is replaced by an empty one, so
 * the list pointer can be read without a test.
 */
#include "media/player/VideoPlayerSession.h"

#include <string>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

// With an empty list even index 0 is out of range: the error is logged and CurrentVideoStream
// throws later. If the playback itself throws, the index is still valid and CurrentVideoStream
// returns the stream.
VideoPlayerSession::VideoPlayerSession(std::shared_ptr<IVideoPlayback> playback,
                                       std::shared_ptr<VideoItemDescription> description,
                                       std::shared_ptr<const std::vector<VideoStream>> streams, std::size_t startIndex)
    : _playback(std::move(playback)),
      _streams(streams ? std::move(streams) : std::make_shared<const std::vector<VideoStream>>()),
      _currentIndex(startIndex),
      _description(std::move(description)) {
    try {
        AppLog::d(TAG, "VideoPlayerSession::: 1 :::Creation of video player session entry");
        SetCurrentVideoStreamIndex(startIndex);
        AppLog::d(TAG, "VideoPlayerSession::: 2 :::Creation of video player session end");
    } catch (...) {
        AppLog::e(TAG, "VideoPlayerSession::: ERROR!!! :::" + engine::Message(std::current_exception()));
    }
}

// True only for a remote item of type "youku"; a missing description counts as false.
bool VideoPlayerSession::IsHls() const {
    if (!_description || _description->videoWatchType() != VideoWatchType::Remote) return false;
    auto* remote = dynamic_cast<const RemoteVideoItemDescription*>(_description.get());
    return remote && remote->type == "youku";
}

const VideoStream& VideoPlayerSession::CurrentVideoStream() const {
    if (_currentIndex >= _streams->size()) {
        throw engine::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return (*_streams)[_currentIndex];
}

// Only time and length come from the playback; the flags and the mono layout are fixed.
PlayingInfo VideoPlayerSession::CurrentPlayingInfo() const {
    return PlayingInfo(_playback->CurrentTime(), _playback->VideoLength(), true, StereoVideoType::Mono, true);
}

void VideoPlayerSession::SetCurrentVideoStreamIndex(std::size_t index) {
    if (index >= _streams->size()) {
        throw engine::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    // Stored before the playback is called, so the new index remains even if SetStream throws.
    _currentIndex = index;
    _playback->SetStream((*_streams)[index], IsHls());
}

}  // namespace corvalin
