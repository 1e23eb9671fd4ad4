// The YouTube source behind the video-source contract: a video id to its playable streams through
// the downloaded script "Youtube:streams", and the channel, playlist and keyword lists through
// YoutubeRequests (the Data API, or the result pages for every type but 2D).
//
// Reports (each operation through a RequestReporter, so a caller sees at most one Loading and then
// exactly one of Complete and Failed, on the main thread):
//   RequestVideo           Complete with the streams or Failed, no Loading (script on a worker task)
//   RequestListOfVideos    Loading, then Complete or Failed (blocking loops on a worker task)
//   RequestPlaylists       Loading before the request is sent, then Complete or Failed (main thread)
//   GetVideoByProvider     Loading, then Complete (items carry the provider payloads) or Failed
//   RequestStream          Loading, then Complete with the stream's address, or Failed alone
// An empty id, keywords or channel is refused at once (logged, Failed, nothing sent). Failures are
// logged under TAG with outside text cut to 1 KiB; nothing is retried.
//
// A scene component living for the run on the object that also carries YoutubeRequests (added
// first: Init finds it there). The fetcher is made on the main thread at the first stream request
// that gets past the id check and kept; the worker tasks touch only the fetcher, the request
// component (which outlives them) and their own lists. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "engine/kernel/Transform.h"
#include "net/scripts/IRemoteScriptLoader.h"
#include "sources/common/ServerApiBridge.h"
#include "sources/fetchers/StreamFetchersScripted.h"
#include "sources/youtube/YoutubeRequests.h"

namespace corvalin {

class YoutubeAPIBridge : public ServerApiBridge {
public:
    using YoutubeStreamFetcherScripted = Networking::RemoteVideoSourceAPI::Fetchers::YoutubeStreamFetcherScripted;

    static constexpr const char* TAG = "YoutubeAPIBridge";
    static constexpr const char* OBJECT_NAME = "YoutubeAPIBridge";

    // Scene data: the active object OBJECT_NAME under `parent` with its YoutubeRequests and then
    // the bridge (which finds the requests when it is created).
    static YoutubeAPIBridge* Build(engine::Transform* parent);

    // The base's Init, then the YoutubeRequests of this object (class-wide, for every bridge).
    void Init() override;

    void RequestPlaylists(const PlaylistRequestParams& params, ItemsCallback callback) override;
    void RequestListOfVideos(const VideoByPlaylistRequestParams& params, ItemsCallback callback) override;
    void RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) override;
    // Streams whose address is not http(s) are dropped (logged) from the script's list.
    void RequestVideo(const VideoRequestParams& params, StreamsCallback callback) override;
    void RequestStream(const StreamRequestParams& params, StreamCallback callback) override;
    // No check of the query: an empty one searches as the request component does for it. Every
    // item gets a new payload table {"item": icon, "title": title, "metaTags": "[" + tag + "]"}.
    void GetVideoByProvider(const std::string& query, std::int32_t count, std::int32_t type, const std::string& tag,
                            ItemsCallback callback) override;

    // The fetcher, made on first use over the registered IFetcher and the injected script store;
    // throws engine::InvalidOperationException (and keeps nothing) while either is missing.
    const std::shared_ptr<YoutubeStreamFetcherScripted>& YoutubeFetcher();

    // The request component every bridge shares (null before a bridge found one, or once destroyed).
    static YoutubeRequests* youtubeRequests() { return _youtubeRequests.get(); }

private:
    static inline engine::Ref<YoutubeRequests> _youtubeRequests;

    std::shared_ptr<YoutubeStreamFetcherScripted> _youtubeFetcher;
    Inject<IRemoteScriptLoader> _scriptLoader{this};
};

}  // namespace corvalin
