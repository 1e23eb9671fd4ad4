// The Vimeo source behind the video-source contract. It has no requests of its own: the search,
// the list and a video's streams are the downloaded scripts "Vimeo:search", "Vimeo:list" and
// "Vimeo:streams", run on worker tasks.
//
// The two working operations wait (testing once per frame) until the container has filled the
// component, then go on on the main thread: a request made before the first enable reports after
// it; one on a component never enabled never reports. Reports (through a RequestReporter):
//   RequestListOfVideos(keywords)  Loading, then Complete with the script's items or Failed
//   RequestVideo                   Loading, then Complete with the playable streams or Failed; an
//                                  empty id fails at once, running nothing
// Playlists, single-stream addresses and the composite list's source half are not supported: they
// throw engine::NotImplementedException, reporting nothing.
//
// A scene component living for the run. The fetcher is made on the main thread by the first
// request that needs it and kept; the worker tasks touch only the fetcher. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "net/scripts/IRemoteScriptLoader.h"
#include "sources/common/ServerApiBridge.h"
#include "sources/fetchers/StreamFetchersScripted.h"

namespace corvalin {

class VimeoApiBridge : public ServerApiBridge {
public:
    using VimeoStreamFethcerScripted = Networking::RemoteVideoSourceAPI::Fetchers::VimeoStreamFethcerScripted;

    static constexpr const char* TAG = "VimeoApiBridge";

    void RequestPlaylists(const PlaylistRequestParams& params, ItemsCallback callback) override;
    void RequestListOfVideos(const VideoByPlaylistRequestParams& params, ItemsCallback callback) override;
    // The query is "3D " + keywords for type 1, "360 " + keywords for types 2 to 4, else the
    // keywords; an empty query runs the list (skip 0, limit count), any other the search.
    void RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) override;
    void RequestVideo(const VideoRequestParams& params, StreamsCallback callback) override;
    void RequestStream(const StreamRequestParams& params, StreamCallback callback) override;
    void GetVideoByProvider(const std::string& query, std::int32_t count, std::int32_t type, const std::string& tag,
                            ItemsCallback callback) override;

    // The search text of a keyword request.
    static std::string Query(const std::string& keywords, std::int32_t videoType);
    // The fetcher, made on first use over the registered IFetcher and the injected script store;
    // throws engine::InvalidOperationException (and keeps nothing) while either is missing.
    const std::shared_ptr<VimeoStreamFethcerScripted>& VimeoFetcher();

private:
    // Runs `then` on the main thread once the container has filled the component.
    void WhenInjected(std::function<void(VimeoApiBridge&)> then);

    std::shared_ptr<VimeoStreamFethcerScripted> _vimeoFetcher;
    Inject<IRemoteScriptLoader> _scriptLoader{this};
};

}  // namespace corvalin
