// The contract of every online video source (YouTube, Youku, Vimeo, Facebook). Each operation takes
// its parameter record and a status callback, returns nothing and reports through the callback:
// possibly Loading, then Complete with the list or Failed with none; input it refuses reports
// Failed at once, without Loading. The callback may be empty. Reports arrive on the main thread.
// An operation a source does not support throws engine::NotImplementedException instead.
// Main thread only.
#pragma once

#include <functional>

#include "media/player/VideoStream.h"
#include "sources/common/RequestResult.h"
#include "sources/common/SourceRequestParams.h"
#include "sources/common/StreamRequestParams.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

class IRemoteVideoSourceApiBridge {
public:
    using ItemsCallback = RequestCallback<RemoteVideoItemDescription>;
    using StreamsCallback = RequestCallback<VideoStream>;
    using StreamCallback = std::function<void(const StreamRequestResult&)>;

    virtual ~IRemoteVideoSourceApiBridge() = default;

    // Playlists, each as an item whose id is the playlist id.
    virtual void RequestPlaylists(const PlaylistRequestParams& params, ItemsCallback callback) = 0;
    virtual void RequestListOfVideos(const VideoByPlaylistRequestParams& params, ItemsCallback callback) = 0;
    virtual void RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) = 0;
    // The playable streams of one video: the player's only call into a source.
    virtual void RequestVideo(const VideoRequestParams& params, StreamsCallback callback) = 0;
    virtual void RequestStream(const StreamRequestParams& params, StreamCallback callback) = 0;
    // A page of the maker's catalogue.
    virtual void RequestResourcesVideolist(const ResourcesVideolistRequestParams& params, ItemsCallback callback) = 0;
    // The maker's keyword results merged with the source's own.
    virtual void RequestCompositedVideolist(const CompositedVideolistRequestParams& params, ItemsCallback callback) = 0;
};

}  // namespace corvalin
