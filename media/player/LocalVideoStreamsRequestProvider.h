// The stream of a file on the phone: the local-file back end recognises its projection first, then
// the file is one stream (its path and picture size, no quality, no audio). A failed recognition
// rejects as it came; an item that is not a local file rejects with
// engine::OperationCanceledException "cant request video". Main thread only.
#pragma once

#include <memory>

#include "media/player/IVideoStreamsRequestProvider.h"
#include "media/player/VlcVideoPlayer.h"

namespace corvalin {

class LocalVideoStreamsRequestProvider : public IVideoStreamsRequestProvider {
public:
    explicit LocalVideoStreamsRequestProvider(std::shared_ptr<VlcVideoPlayer> player) : _player(std::move(player)) {}

    engine::Promise<RequestProviderResult> RequestStreams(std::shared_ptr<VideoItemDescription> item) override;

private:
    std::shared_ptr<VlcVideoPlayer> _player;
};

}  // namespace corvalin
