// The Youku source behind the video-source contract: a user's playlists, a playlist's videos and
// the videos found by keywords through YoukuRequests (the Youku open API), and a video id to its
// streams through the downloaded script "Youku:streams".
//
// Reports (each operation through a RequestReporter: at most one Loading, then exactly one of
// Complete and Failed, on the main thread):
//   the four list operations   Loading when the request is made, then Complete with the list, or
//                              Failed after an error line (a reply read in part gives Failed only)
//   RequestVideo               Complete with the script's playable streams or Failed; no Loading
//   RequestStream              Loading, then Complete with the stream's address, or Failed alone
// Empty input is refused at once (an error line, Failed, no Loading, nothing sent). The request
// component is looked for again by a list operation when set-up did not find it; without one the
// operation fails.
//
// A scene component living for the run on the object that also carries YoukuRequests (added first:
// Init finds it there). The script store is injected at the first enable; the fetcher is made on
// the main thread by the first stream request that gets past the id check and kept; the worker
// task touches only the fetcher. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/util/ComponentWrapper.h"
#include "net/scripts/IRemoteScriptLoader.h"
#include "sources/common/RequestReporter.h"
#include "sources/common/ServerApiBridge.h"
#include "sources/fetchers/StreamFetchersScripted.h"
#include "sources/youku/YoukuRequests.h"
#include "sources/youtube/YoutubeAPIBridge.h"

namespace corvalin {

class YoukuApiBridge : public ServerApiBridge {
public:
    using YoukuStreamFetcherScripted = Networking::RemoteVideoSourceAPI::Fetchers::YoukuStreamFetcherScripted;

    static constexpr const char* TAG = "YoukuApiBridge";

    // The base's Init, then the YoukuRequests of this object.
    void Init() override;

    void RequestPlaylists(const PlaylistRequestParams& params, ItemsCallback callback) override;
    void RequestListOfVideos(const VideoByPlaylistRequestParams& params, ItemsCallback callback) override;
    void RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) override;
    void RequestVideo(const VideoRequestParams& params, StreamsCallback callback) override;
    void RequestStream(const StreamRequestParams& params, StreamCallback callback) override;
    // Every item found gets a new payload table {"item": icon, "title": title, "metaTags": "[" + tag + "]"}.
    void GetVideoByProvider(const std::string& query, std::int32_t count, std::int32_t type, const std::string& tag,
                            ItemsCallback callback) override;

    // The fetcher, made on first use over the registered IFetcher and the injected script store;
    // throws engine::InvalidOperationException (and keeps nothing) while either is missing.
    const std::shared_ptr<YoukuStreamFetcherScripted>& YoukuFetcher();
    YoukuRequests* youkuRequests() const { return _youkuRequests.get(); }

private:
    // The request component, looked for again when missing; null (after an error line naming
    // `what` and Failed) when there is none.
    YoukuRequests* Requests(const ItemsReporter& reporter, const std::string& what);

    engine::Ref<YoukuRequests> _youkuRequests;
    std::shared_ptr<YoukuStreamFetcherScripted> _youkuFetcher;
    Inject<IRemoteScriptLoader> _scriptLoader{this};
};

// Container wrappers of the two script-backed bridges: each makes a hidden scene object named
// after its bridge class carrying a new bridge. Nothing in the app makes one: the bridges in use
// are the components on the panels' and the player's objects. Main thread only.
class YoukuApiBridgeDIWrapper : public ComponentWrapper<YoukuApiBridge> {
public:
    YoukuApiBridgeDIWrapper() = default;
};

class YoutubeApiBridgeDIWrapper : public ComponentWrapper<YoutubeAPIBridge> {
public:
    YoutubeApiBridgeDIWrapper() = default;
};

}  // namespace corvalin
