/*
 * Turns an online item into a promise of playable streams. The item's source type picks a bridge,
 * the bridge's callback checks and sorts the list, and the promise carries it on with the item's
 * projection. Every failure rejects with the same exception, so callers cannot tell the causes
 * apart.
 */
#include "media/player/RemoteVideoStreamsRequestProvider.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "sources/common/IRemoteVideoSourceApiBridge.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

engine::Promise<RequestProviderResult> RemoteVideoStreamsRequestProvider::RequestStreams(
    std::shared_ptr<VideoItemDescription> item) {
    engine::Promise<RequestProviderResult> promise;
    auto remote = std::dynamic_pointer_cast<RemoteVideoItemDescription>(item);
    if (!remote) {
        promise.Reject(engine::OperationCanceledException(CANT_REQUEST));
        return promise;
    }
    const std::string type = remote->type;
    AppLog::d(TAG, "start request video: " + engine::Clip(remote->id));
    // A type that is registered with a null bridge is treated like an unknown type.
    auto found = _bridges.find(type);
    if (found == _bridges.end() || !found->second) {
        promise.Reject(engine::OperationCanceledException(CANT_REQUEST));
        return promise;
    }
    // The projection and type are copied out now, so the callback does not depend on the item when
    // it runs later.
    const EyeState eyeState = remote->EyeState();
    // The callback holds its own copy of the promise, which settles the one returned below.
    // Loading reports leave it pending.
    found->second->RequestVideo(VideoRequestParams(remote->id), [promise, eyeState, type](const RequestResult<VideoStream>& result) {
        // A bridge may report after the request has settled; only the first outcome counts.
        if (!promise.IsPending() || result.status() == RequestStatus::Loading) return;
        const auto& list = result.resultList();
        if (result.status() != RequestStatus::Complete || !list || list->empty() ||
            std::any_of(list->begin(), list->end(), [](const auto& stream) { return !stream; })) {
            // One missing stream rejects the whole list: of three entries with one null, the other
            // two are not offered.
            promise.Reject(engine::OperationCanceledException(CANT_REQUEST));
            return;
        }
        std::vector<VideoStream> streams;
        streams.reserve(list->size());
        for (const auto& stream : *list) streams.push_back(*stream);
        AppLog::d(TAG, "result " + engine::Clip(streams.front().Url()));
        // The sort is stable, so streams that compare equal keep the bridge's order. The log line
        // above runs first and therefore shows the bridge's first stream, not the smallest.
        std::stable_sort(streams.begin(), streams.end());
        promise.Resolve(RequestProviderResult{eyeState, std::move(streams), type == "youku"});
    });
    return promise;
}

}  // namespace corvalin
