/*
 * Translates the source contract's requests into calls on the request component or the scripted
 * fetcher, and turns each outcome into reporter calls. Keyword, playlist and provider searches use
 * blocking calls, so OnWorker moves them to a worker task and Done receives the items or the
 * failure. Channel playlists use the component's own callbacks instead, and streams are left to
 * SourceBridgeSupport. Init must have found the request component before a list can succeed; until
 * then the list operations end in Failed.
 */
#include "sources/youtube/YoutubeAPIBridge.h"

#include <functional>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "sources/common/RequestReporter.h"
#include "sources/common/SourceBridgeSupport.h"

namespace corvalin {
namespace {

using Items = YoutubeRequests::Items;

std::string YoutubeFailureText(const std::exception_ptr& failure) { return SourceBridgeSupport::FailureText(failure); }

// Runs `work` on a worker task over the request component; fails at once when there is none or
// its URL builder is not there yet (the loops cannot build an address without it).
engine::Promise<Items> OnWorker(const engine::Ref<YoutubeRequests>& requests,
                                std::function<Items(YoutubeRequests&)> work) {
    // Not being ready becomes a rejected promise and not a throw, so callers handle it in the same
    // failure branch as an error from the worker. They have already reported Loading, and Failed
    // follows it.
    if (!requests || !requests->urlBuilderReady()) {
        return engine::Promise<Items>::Rejected(std::make_exception_ptr(
            engine::InvalidOperationException("The YouTube request component is not ready.")));
    }
    // The reference is resolved here, before the task starts, and the worker gets a plain pointer.
    // This holds only as long as the component outlives every task started on it.
    YoutubeRequests* component = requests.get();
    return AsyncManager::ExecuteOnAnotherThread([component, work = std::move(work)] { return work(*component); });
}

}  // namespace

YoutubeAPIBridge* YoutubeAPIBridge::Build(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME, parent);
    object->AddComponent<YoutubeRequests>();
    return object->AddComponent<YoutubeAPIBridge>();
}

// The reference is static, so each bridge's Init replaces it for all bridges, even with null when
// its own object has no request component.
void YoutubeAPIBridge::Init() {
    ServerApiBridge::Init();
    _youtubeRequests = gameObject()->GetComponent<YoutubeRequests>();
}

const std::shared_ptr<YoutubeAPIBridge::YoutubeStreamFetcherScripted>& YoutubeAPIBridge::YoutubeFetcher() {
    if (!_youtubeFetcher) {
        // The member is assigned only after the fetcher has been made. If making it throws, the
        // member stays null and the next call tries again.
        _youtubeFetcher = SourceBridgeSupport::MakeScriptedFetcher<YoutubeStreamFetcherScripted>(_scriptLoader.shared());
    }
    return _youtubeFetcher;
}

// The fetcher is passed as a function, not as a finished object, so it is created only when the
// shared routine asks for it.
void YoutubeAPIBridge::RequestVideo(const VideoRequestParams& params, StreamsCallback callback) {
    // The fetcher is made on the main thread, so requests started in one frame share it.
    SourceBridgeSupport::RequestScriptStreams(
        params.videoId, [this] { return YoutubeFetcher(); }, StreamsReporter(TAG, std::move(callback)), TAG, false);
}

void YoutubeAPIBridge::RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    // The check comes before Loading, so a refused request reports Failed alone.
    if (params.keywords.empty()) {
        AppLog::e(TAG, "Couldn't load videos for empty keywords");
        reporter.Failed();
        return;
    }
    reporter.Loading();
    engine::Ref<YoutubeRequests> requests = _youtubeRequests;
    // Of the three worker operations only this one waits for the URL builder; the other two fail
    // at once when it is not there. The wait also ends when the component is gone, and OnWorker
    // then rejects, so the caller still gets Failed and is not left at Loading.
    AsyncManager::WaitUntil(std::function<bool()>([requests] { return !requests || requests->urlBuilderReady(); }))
        .Then([requests, params] {
            return OnWorker(requests, [params](YoutubeRequests& youtube) {
                // `params` is captured by value at each level, because the search runs after this
                // method has returned and the caller's object may be gone.
                return youtube.GetVideosByKeywordSync(params.keywords, params.count, params.videoType);
            });
        })
        .Done([reporter](const Items& items) { reporter.Complete(items); },
              [reporter](const std::exception_ptr& failure) {
                  AppLog::e(TAG, "Error occured when loading videos for keywords: " + YoutubeFailureText(failure));
                  reporter.Failed();
              });
}

void YoutubeAPIBridge::RequestListOfVideos(const VideoByPlaylistRequestParams& params, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    if (params.playlistId.empty()) {
        AppLog::e(TAG, "Couldn't load videos for empty playlist identifier");
        reporter.Failed();
        return;
    }
    reporter.Loading();
    // There is no wait here: if the URL builder does not exist yet, the promise is already
    // rejected and the caller sees Loading, then Failed.
    OnWorker(_youtubeRequests, [params](YoutubeRequests& youtube) {
        return youtube.GetVideosForPlaylistSync(params.playlistId, params.count);
    }).Done([reporter](const Items& items) { reporter.Complete(items); },
            [reporter, playlistId = params.playlistId](const std::exception_ptr& failure) {
                AppLog::e(TAG, "Error occured when loading videos for playlist (" + engine::Clip(playlistId) +
                                   "): " + YoutubeFailureText(failure));
                reporter.Failed();
            });
}

void YoutubeAPIBridge::RequestPlaylists(const PlaylistRequestParams& params, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    if (params.userId.empty()) {
        AppLog::e(TAG, "Couldn't load playlists for empty user identifier");
        reporter.Failed();
        return;
    }
    // This call goes to the component directly and not through OnWorker, so the null test has to
    // be made here. Loading has not been reported yet, so Failed comes alone.
    if (!_youtubeRequests) {
        AppLog::e(TAG, "Error occured when loading playlists for userId (" + engine::Clip(params.userId) +
                           "): The YouTube request component is not ready.");
        reporter.Failed();
        return;
    }
    // The channel alone decides the playlists: videoType is not used. A reply read in part gives
    // the error action and then the after-action; the reporter lets only the first reach the caller.
    _youtubeRequests->GetPlaylistsForChannel(
        params.userId, params.count, [reporter] { reporter.Loading(); },
        [reporter](const Items& items) { reporter.Complete(items); },
        [reporter, userId = params.userId](const std::string& error) {
            AppLog::e(TAG, "Error occured when loading playlists for userId (" + engine::Clip(userId) +
                               "): " + engine::Clip(error));
            reporter.Failed();
        });
}

void YoutubeAPIBridge::GetVideoByProvider(const std::string& query, std::int32_t count, std::int32_t type,
                                          const std::string& tag, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    reporter.Loading();
    // The tag plays no part in the search; it is held back for the payloads of the items found.
    OnWorker(_youtubeRequests, [query, count, type](YoutubeRequests& youtube) {
        return youtube.GetVideosByKeywordSync(query, count, type);
    }).Done(
        [reporter, tag](const Items& items) {
            // The payloads must be attached before Complete, because the callback may read them as
            // soon as it gets the items.
            GiveProviderPayloads(items, tag);
            reporter.Complete(items);
        },
        [reporter](const std::exception_ptr& failure) {
            AppLog::e(TAG, "Error occured when getting videos for provider. Error " + YoutubeFailureText(failure));
            reporter.Failed();
        });
}

void YoutubeAPIBridge::RequestStream(const StreamRequestParams& params, StreamCallback callback) {
    // Neither the request component nor the fetcher is handed over, so the address has to come
    // from `params` itself.
    SourceBridgeSupport::ReportStreamAddress(params, StreamReporter(TAG, std::move(callback)), TAG,
                                             "Item must be of type YoutubeVideoItem and couldn't be null!");
}

}  // namespace corvalin
