/*
 * Fills a YouTube grid window: the window's mode and the presence of a keyword decide which
 * request is sent, and binding a tile stamps the mode's projection on the video. Open stores the
 * playlist, keyword and title; LoadPage later reads them and sends a request only when the grid
 * says it needs one. Bridge requests and the flat keyword search normally end in the handler made
 * by ResultHandler, which gives the result to the grid with the failure text of that request.
 */
#include "sources/youtube/YoutubeAppPanel.h"

#include <utility>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "sources/common/RequestReporter.h"

namespace corvalin {

// Either component reference may be empty in the scene values; both are then looked up on this
// object at first use.
YoutubeAppPanel::YoutubeAppPanel(const SceneValues& values)
    : SourceVideoGrid(values), _apiBridge(values.apiBridge), _requests(values.requests), _appKind(values.appKind) {}

void YoutubeAppPanel::Open(const std::string& playlistId, const std::string& keywordsFilter, const std::string& title) {
    InitIfNotAlready();
    // The comparison has to come before PlaylistId is overwritten below, since afterwards the two
    // would always be equal. Opening the same playlist again skips both calls in this branch.
    if (playlistId != PlaylistId) {
        RequestAgain();
        // A new list starts at its first page, not at the index shown last.
        RestartAtFirstPage();
    }
    PlaylistId = playlistId;
    SetKeywordValue(keywordsFilter);
    _search.ShowKeyword(keywordsFilter);
    SetTitle(title);
}

// A found bridge is remembered, while a failed lookup is repeated at the next call. The result can
// be null, and each caller has to deal with that.
YoutubeAPIBridge* YoutubeAppPanel::Bridge() {
    if (!_apiBridge) _apiBridge = gameObject()->GetComponent<YoutubeAPIBridge>();
    return _apiBridge.get();
}

// The page index is unnamed because no request depends on it: one request asks for up to COUNT
// videos. When nothing new is needed, success is reported at once, before this method returns.
void YoutubeAppPanel::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    ClearKeywordIfJustShown();
    if (!shouldRequestFromServer()) {
        if (onSuccess) onSuccess();
        return;
    }
    const std::string& keyword = keywordsFilter();
    switch (_appKind) {
        // Flat mode does not use PlaylistId: without a keyword it shows the trending list, with
        // one it searches through the request component.
        case YoutubeAppKind::YoutubeApp:
            if (keyword.empty()) {
                RequestVideosForTrending(onSuccess, onFailure);
            } else {
                RequestFlatByKeyword(keyword, onSuccess, onFailure);
            }
            return;
        // These three modes share one rule: the window's playlist while the keyword is empty,
        // otherwise a composite search whose type depends on the mode.
        case YoutubeAppKind::YoutubeApp360:
        case YoutubeAppKind::YoutubeApp3D:
        case YoutubeAppKind::YoutubeEditorsChoice:
            if (keyword.empty()) {
                RequestVideosByPlaylist(PlaylistId, onSuccess, onFailure);
            } else {
                RequestVideosByKeyword(onSuccess, onFailure);
            }
            return;
    }
    // Every named mode returns inside the switch, so this is reached only when _appKind holds a
    // number outside the enum.
    throw engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter '_appKind')");
}

YoutubeAPIBridge::ItemsCallback YoutubeAppPanel::ResultHandler(std::string failureText, const PageLoaded& onSuccess,
                                                               const PageFailed& onFailure) {
    // The answer can arrive after the window has been destroyed; the handler then drops it and
    // calls neither onSuccess nor onFailure.
    engine::Ref<YoutubeAppPanel> self(this);
    return [self, failureText = std::move(failureText), onSuccess, onFailure](const ItemsResult& result) {
        if (!self) return;
        // Only a Complete result that carries a list marks the request as completed, and this
        // happens before the grid takes the result. Loading and Failed skip this step but are
        // still passed on to TakeResult.
        if (result.status() == RequestStatus::Complete && result.resultList()) self->Completed();
        self->TakeResult(result, failureText, onSuccess, onFailure);
    };
}

void YoutubeAppPanel::RequestVideosForTrending(const PageLoaded& onSuccess, const PageFailed& onFailure) {
    CompositedVideolistRequestParams params;
    params.count = COUNT;
    params.fields = FIELDS;
    params.type = 0;
    params.sort = SORT;
    params.filter = FILTER;
    params.isTrending = true;
    params.tag = "2d";
    auto handler = ResultHandler(TRENDING_FAILED, onSuccess, onFailure);
    if (YoutubeAPIBridge* bridge = Bridge()) return bridge->RequestCompositedVideolist(params, handler);
    // Without a bridge the handler is called by hand, so the grid gets the same failure text by
    // the same route as for a failed request.
    handler(ItemsResult::Failed());
}

void YoutubeAppPanel::RequestVideosByKeyword(const PageLoaded& onSuccess, const PageFailed& onFailure) {
    const std::string keyword = keywordsFilter();
    CompositedVideolistRequestParams params;
    params.count = COUNT;
    params.fields = FIELDS;
    params.query = keyword;
    // The 360 mode gives 2, the 3D mode 1, and the editors' choice falls through to 0.
    params.type = _appKind == YoutubeAppKind::YoutubeApp360 ? 2 : _appKind == YoutubeAppKind::YoutubeApp3D ? 1 : 0;
    params.sort = SORT;
    params.filter = FILTER;
    params.tag = "360";
    params.isTrending = false;
    auto handler = ResultHandler(KEYWORD_FAILED + keyword, onSuccess, onFailure);
    if (YoutubeAPIBridge* bridge = Bridge()) return bridge->RequestCompositedVideolist(params, handler);
    handler(ItemsResult::Failed());
}

void YoutubeAppPanel::RequestVideosByPlaylist(const std::string& playlistId, const PageLoaded& onSuccess,
                                              const PageFailed& onFailure) {
    auto handler = ResultHandler(PLAYLIST_FAILED + playlistId, onSuccess, onFailure);
    if (YoutubeAPIBridge* bridge = Bridge()) {
        return bridge->RequestListOfVideos(VideoByPlaylistRequestParams{playlistId, COUNT}, handler);
    }
    handler(ItemsResult::Failed());
}

void YoutubeAppPanel::RequestFlatByKeyword(const std::string& keyword, const PageLoaded& onSuccess,
                                           const PageFailed& onFailure) {
    // The flat search calls the request component itself and not the bridge, so it needs its own
    // lookup, made on the same terms as in Bridge().
    if (!_requests) _requests = gameObject()->GetComponent<YoutubeRequests>();
    const std::string failureText = KEYWORD_FAILED + keyword;
    // With no component there is no reporter yet, so onFailure is called directly and the result
    // handler is not involved.
    if (!_requests) {
        if (onFailure) onFailure(failureText);
        return;
    }
    // A reply read in part gives the error and then the list: the reporter lets the first through.
    ItemsReporter reporter(TAG, ResultHandler(failureText, onSuccess, onFailure));
    // The type is fixed at 0 because only the flat mode gets here; LoadPage sends keywords of the
    // other modes through RequestVideosByKeyword.
    _requests->GetVideosByKeyword(
        keyword, COUNT, 0, [reporter] { reporter.Loading(); },
        [reporter](const YoutubeRequests::Items& list) { reporter.Complete(list); },
        [reporter](const std::string& error) {
            // The request's own text goes to the log only; the grid shows the window's.
            AppLog::e(TAG, engine::Clip(error));
            reporter.Failed();
        });
}

void YoutubeAppPanel::Bind(VideoElementButton* item, int id) {
    // This must come before the index is used: a negative id cast to std::size_t would become a
    // huge number.
    if (!CheckBoundaries(id)) return;
    const std::shared_ptr<RemoteVideoItemDescription>& description = items()[static_cast<std::size_t>(id)];
    if (description) {
        // The description itself carries the projection to the player.
        switch (_appKind) {
            case YoutubeAppKind::YoutubeApp360: description->isPanoramic = true; break;
            case YoutubeAppKind::YoutubeApp3D:
                // Only Mono is replaced, so a video already marked with another stereo layout
                // keeps it. The 360 branch leaves stereoMode alone, so a panoramic video can be
                // stereo too.
                if (description->stereoMode == StereoVideoType::Mono) description->stereoMode = StereoVideoType::HorizontalStereo;
                description->isPanoramic = false;
                break;
            case YoutubeAppKind::YoutubeApp:
            case YoutubeAppKind::YoutubeEditorsChoice: description->isPanoramic = false; break;
        }
    }
    // The tile may call back long after binding, so the window is tested again then; without
    // navigation the call does nothing.
    engine::Ref<YoutubeAppPanel> self(this);
    BindTile(item, id, [self](const std::shared_ptr<RemoteVideoItemDescription>& video) {
        if (self && self->_navigation) self->_navigation->OpenVideoPlayerWindow(video);
    });
}

}  // namespace corvalin
