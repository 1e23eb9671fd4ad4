/*
 * Turns keyword and video requests into script runs whose results and errors reach the caller
 * through a reporter. Both go through WhenInjected, since the fetcher is built from an injected
 * script store that may not be there yet. The other operations throw before they touch their
 * callback.
 */
#include "sources/vimeo/VimeoApiBridge.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "sources/common/AppVideoConstants.h"
#include "sources/common/RequestReporter.h"
#include "sources/common/SourceBridgeSupport.h"

namespace corvalin {

// The prefix goes on even when the keywords are empty: type 3D with no keywords gives "3D ", which
// counts as a search. Only an unprefixed type with empty keywords gives the empty query that runs
// the list.
std::string VimeoApiBridge::Query(const std::string& keywords, std::int32_t videoType) {
    switch (videoType) {
        case AppVideoConstants::TYPE_VIDEO_3D: return "3D " + keywords;
        case AppVideoConstants::TYPE_VIDEO_360:
        case AppVideoConstants::TYPE_VIDEO_180:
        case AppVideoConstants::TYPE_VIDEO_270: return "360 " + keywords;
        default: return keywords;
    }
}

const std::shared_ptr<VimeoApiBridge::VimeoStreamFethcerScripted>& VimeoApiBridge::VimeoFetcher() {
    if (!_vimeoFetcher) {
        // If this throws, the member stays empty, so the next request tries again.
        _vimeoFetcher = SourceBridgeSupport::MakeScriptedFetcher<VimeoStreamFethcerScripted>(_scriptLoader.shared());
    }
    return _vimeoFetcher;
}

void VimeoApiBridge::WhenInjected(std::function<void(VimeoApiBridge&)> then) {
    engine::Ref<VimeoApiBridge> self(this);
    // The wait also ends when the component is gone, as its dependencies could then never arrive;
    // `then` is skipped in that case and the request reports nothing.
    auto ran = AsyncManager::WaitUntil(std::function<bool()>([self] { return !self || self->DependenciesIsInjected(); }))
                   .Then([self, then = std::move(then)] {
                       if (self) then(*self);
                   });
    IPromiseExtentions::LogCatch(ran);
}

void VimeoApiBridge::RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    // The parameters are captured by value because this may run frames later, when the caller's
    // are gone.
    WhenInjected([params, reporter](VimeoApiBridge& bridge) {
        const std::string query = Query(params.keywords, params.videoType);
        reporter.Loading();
        engine::Promise<FetcherScriptedBase::Items> items;
        // Making the fetcher can throw. Turning that into a rejected promise sends it down the
        // same path as a failed script, so a caller that has seen Loading still gets Failed.
        try {
            const auto& fetcher = bridge.VimeoFetcher();
            items = query.empty() ? fetcher->RequestVideoListAsync(0, params.count)
                                  : fetcher->SearchVideoAsync(query, 0, params.count);
        } catch (...) {
            items = engine::Promise<FetcherScriptedBase::Items>::Rejected(std::current_exception());
        }
        items.Done(
            [reporter](const FetcherScriptedBase::Items& list) {
                // A null list counts as a success with no items.
                reporter.Complete(list ? *list : ServerApiBridge::Items{});
            },
            [reporter](const std::exception_ptr& failure) {
                AppLog::e(TAG, SourceBridgeSupport::FailureText(failure));
                reporter.Failed();
            });
    });
}

void VimeoApiBridge::RequestVideo(const VideoRequestParams& params, StreamsCallback callback) {
    StreamsReporter reporter(TAG, std::move(callback));
    WhenInjected([videoId = params.videoId, reporter](VimeoApiBridge& bridge) {
        // The fetcher is passed as a function so that an empty id can fail before one is made. The
        // final true asks for the Loading report.
        SourceBridgeSupport::RequestScriptStreams(
            videoId, [&bridge] { return bridge.VimeoFetcher(); }, reporter, TAG, true);
    });
}

void VimeoApiBridge::RequestPlaylists(const PlaylistRequestParams&, ItemsCallback) {
    throw engine::NotImplementedException();
}

void VimeoApiBridge::RequestListOfVideos(const VideoByPlaylistRequestParams&, ItemsCallback) {
    throw engine::NotImplementedException();
}

void VimeoApiBridge::RequestStream(const StreamRequestParams&, StreamCallback) {
    throw engine::NotImplementedException();
}

void VimeoApiBridge::GetVideoByProvider(const std::string&, std::int32_t, std::int32_t, const std::string&,
                                        ItemsCallback) {
    throw engine::NotImplementedException();
}

}  // namespace corvalin
