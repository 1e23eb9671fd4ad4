// The single-stream request of a source bridge and its result, the video/audio address pair and
// the event type declared for wiring the result in the scene (raised by no operation).
// Any thread: plain values; bridges report on the main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/kernel/Event.h"
#include "media/player/VideoStream.h"
#include "sources/common/RequestStatus.h"

namespace corvalin {

struct StreamRequestParams {
    std::shared_ptr<const VideoStream> Stream;  // the stream whose playable address is asked for
};

struct StreamRequestResult {
    StreamRequestResult(RequestStatus status, std::string streamUrl)
        : status(status), streamUrl(std::move(streamUrl)) {}
    RequestStatus status;
    std::string streamUrl;  // empty unless Complete
};

struct StreamUrls {
    StreamUrls(std::string videoStream, std::string audioStream)
        : VideoStream(std::move(videoStream)), AudioStream(std::move(audioStream)) {}
    std::string VideoStream;
    std::string AudioStream;
};

using StreamRequestResultEvent = engine::Event<const StreamRequestResult&>;

}  // namespace corvalin
