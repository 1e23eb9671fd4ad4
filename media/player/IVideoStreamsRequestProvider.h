// How the player asks for the streams of an item: the remote provider asks an online source's
// bridge, the local one the local-file back end. Main thread: the promise settles there.
#pragma once

#include <memory>

#include "engine/async/Promise.h"
#include "media/player/RequestProviderResult.h"

namespace corvalin {

class VideoItemDescription;

class IVideoStreamsRequestProvider {
public:
    virtual ~IVideoStreamsRequestProvider() = default;
    virtual engine::Promise<RequestProviderResult> RequestStreams(std::shared_ptr<VideoItemDescription> item) = 0;
};

}  // namespace corvalin
