/*
 * Passes keyword searches and stream lookups to the FacebookRequests component and turns its
 * callbacks into reports for the caller. A request wraps the callback in a reporter, checks its
 * input, then checks that the component exists, and only then starts work. Init has to run first,
 * because it finds the component. The other request kinds throw.
 */
#include "sources/facebook/FacebookApiBridge.h"

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "sources/common/RequestReporter.h"

namespace corvalin {
namespace {

// Fails the report when there is no request component (after an error line).
bool Missing(const engine::Ref<FacebookRequests>& requests, const char* what, const std::function<void()>& fail) {
    // True tells the caller to stop, with the failure already reported. The plain function
    // parameter lets the item and stream reporters share this check.
    if (requests) return false;
    AppLog::e(FacebookApiBridge::TAG, std::string(what) + ": there is no Facebook request component.");
    fail();
    return true;
}

}  // namespace

void FacebookApiBridge::Init() {
    ServerApiBridge::Init();
    // Until this has run, or if the object has no such component, the reference is empty and both
    // supported requests report Failed.
    _facebookRequests = gameObject()->GetComponent<FacebookRequests>();
}

std::string FacebookApiBridge::GetOwnerIdByVideoId(const std::string&) { return ""; }
std::string FacebookApiBridge::GetFacebookToken() { return ""; }

void FacebookApiBridge::RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) {
    // The callback is moved into the reporter, so from here on the caller can be answered only
    // through it.
    ItemsReporter reporter(TAG, std::move(callback));
    if (params.keywords.empty()) {
        AppLog::e(TAG, "Couldn't load videos for empty keywords");
        reporter.Failed();
        return;
    }
    if (Missing(_facebookRequests, "Couldn't load videos", [reporter] { reporter.Failed(); })) return;
    // The handlers hold copies of the reporter and the keywords, so they depend on neither this
    // call's locals nor the caller's parameters when they run.
    _facebookRequests->GetVideos(
        params.keywords, [reporter] { reporter.Loading(); },
        [reporter](const FacebookRequests::Items& items) { reporter.Complete(items); },
        [reporter, keywords = params.keywords](const std::string& error) {
            AppLog::e(TAG, "Error occured when loading videos for keywords (" + engine::Clip(keywords) +
                               "): " + engine::Clip(error));
            reporter.Failed();
        });
}

void FacebookApiBridge::RequestVideo(const VideoRequestParams& params, StreamsCallback callback) {
    StreamsReporter reporter(TAG, std::move(callback));
    // The pointer form of the cast gives null for another parameter type instead of throwing,
    // which lets the mismatch be reported as a failure.
    const auto* facebook = dynamic_cast<const FacebookVideoRequestParams*>(&params);
    if (!facebook) {
        AppLog::e(TAG, "You should use FacebookVideoRequestParams for facebook API bridge parameters");
        reporter.Failed();
        return;
    }
    if (facebook->videoId.empty()) {
        AppLog::e(TAG, "Couldn't load streams for empty video identifier");
        reporter.Failed();
        return;
    }
    if (Missing(_facebookRequests, "Couldn't load streams", [reporter] { reporter.Failed(); })) return;
    // Only the video id has been checked at this point; the owner id and token are passed on as
    // they are.
    _facebookRequests->GetStreams(
        facebook->videoId, facebook->ownerId, facebook->facebookToken, [reporter] { reporter.Loading(); },
        [reporter](const FacebookRequests::Streams& streams) {
            std::vector<VideoStream> read;
            // Copies each stream out of its pointer, so the entries must not be null.
            for (const auto& stream : streams) read.push_back(*stream);
            // Complete is called even when the filter leaves no stream.
            reporter.Complete(PlayableStreams(read, TAG));
        },
        [reporter, videoId = facebook->videoId](const std::string& error) {
            AppLog::e(TAG, "Error occured when loading streams for video (" + engine::Clip(videoId) +
                               "): " + engine::Clip(error));
            reporter.Failed();
        });
}

// Throws without touching the callback, so the caller gets an exception and no report. The three
// methods below do the same.
void FacebookApiBridge::RequestPlaylists(const PlaylistRequestParams&, ItemsCallback) {
    throw engine::NotImplementedException();
}

void FacebookApiBridge::RequestListOfVideos(const VideoByPlaylistRequestParams&, ItemsCallback) {
    throw engine::NotImplementedException();
}

void FacebookApiBridge::RequestStream(const StreamRequestParams&, StreamCallback) {
    throw engine::NotImplementedException();
}

void FacebookApiBridge::GetVideoByProvider(const std::string&, std::int32_t, std::int32_t, const std::string&,
                                           ItemsCallback) {
    throw engine::NotImplementedException();
}

}  // namespace corvalin
