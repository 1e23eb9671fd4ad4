/*
 * Turns a local item into a one-stream result: the player recognises the item, and what it
 * delivers is repacked when the promise settles.
 */
#include "media/player/LocalVideoStreamsRequestProvider.h"

#include "engine/kernel/Exceptions.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "media/player/RemoteVideoStreamsRequestProvider.h"

namespace corvalin {

engine::Promise<RequestProviderResult> LocalVideoStreamsRequestProvider::RequestStreams(
    std::shared_ptr<VideoItemDescription> item) {
    auto local = std::dynamic_pointer_cast<LocalVideoItemDescription>(item);
    // A null item fails the cast too, so it is rejected in the same way as an online one.
    if (!local) {
        return engine::Promise<RequestProviderResult>::Rejected(
            engine::OperationCanceledException(RemoteVideoStreamsRequestProvider::CANT_REQUEST));
    }
    // Everything is read from the item the promise delivers, since the local pointer has been
    // moved into the call.
    return _player->Recognize(std::move(local)).Then([](const std::shared_ptr<LocalVideoItemDescription>& recognised) {
        std::vector<VideoStream> streams;
        streams.emplace_back(recognised->path, recognised->width, recognised->height, "", "");
        return RequestProviderResult{recognised->EyeState(), std::move(streams), false};
    });
}

}  // namespace corvalin
