// The streams of an online item, asked of its source's bridge by the item's source type. The
// request resolves once, with the first complete non-empty list sorted smallest picture first; a
// failure, an empty or missing list, an item that is not online and a type without a bridge reject
// with engine::OperationCanceledException "cant request video". Main thread only; the bridges are
// scene components that outlive the requests made through them.
#pragma once

#include <memory>

#include "media/player/IVideoPlayerView.h"
#include "media/player/IVideoStreamsRequestProvider.h"

namespace corvalin {

class RemoteVideoStreamsRequestProvider : public IVideoStreamsRequestProvider {
public:
    static constexpr const char* TAG = "RemoteVideoStreamsRequestProvider";
    static constexpr const char* CANT_REQUEST = "cant request video";

    explicit RemoteVideoStreamsRequestProvider(VideoApiBridgeMap bridges) : _bridges(std::move(bridges)) {}

    engine::Promise<RequestProviderResult> RequestStreams(std::shared_ptr<VideoItemDescription> item) override;

private:
    VideoApiBridgeMap _bridges;
};

}  // namespace corvalin
