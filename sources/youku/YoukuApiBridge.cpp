/*
 * Checks each request, then passes it to the YoukuRequests component for lists or to the script
 * fetcher for a video's streams. The list operations share one order: make the reporter, refuse
 * empty input, find the component, send. Each early exit has already reported Failed, so the
 * operation just returns. RequestStream needs neither helper, as it works from its parameters
 * alone.
 */
#include "sources/youku/YoukuApiBridge.h"

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "sources/common/SourceBridgeSupport.h"

namespace corvalin {
namespace {

using Items = YoukuRequests::Items;

// The three actions of a list request as reports: Loading, Complete, and Failed after the error
// line `line` + the error text.
struct ListReports {
    BaseRequests::Action before;
    YoukuRequests::ItemsAction after;
    BaseRequests::ErrorAction error;
};

// Each action holds its own copy of the reporter, so the three can outlive the operation that made
// them. `line` is moved into the error action, the only one that uses it.
ListReports Reports(const ItemsReporter& reporter, std::string line) {
    return {[reporter] { reporter.Loading(); }, [reporter](const Items& items) { reporter.Complete(items); },
            [reporter, line = std::move(line)](const std::string& error) {
                AppLog::e(YoukuApiBridge::TAG, line + engine::Clip(error));
                reporter.Failed();
            }};
}

// True means that the failure is already logged and reported, and the caller must stop without
// reporting again.
bool Refused(const std::string& value, const char* line, const ItemsReporter& reporter) {
    if (!value.empty()) return false;
    AppLog::e(YoukuApiBridge::TAG, line);
    reporter.Failed();
    return true;
}

}  // namespace

void YoukuApiBridge::Init() {
    ServerApiBridge::Init();
    // May find nothing; Requests() then looks again, so this is not an error yet.
    _youkuRequests = gameObject()->GetComponent<YoukuRequests>();
}

// A failed search is not remembered: each later list operation repeats it, and a component added
// in the meantime is picked up. On null the caller must return without reporting, since Failed has
// been given.
YoukuRequests* YoukuApiBridge::Requests(const ItemsReporter& reporter, const std::string& what) {
    if (!_youkuRequests) _youkuRequests = gameObject()->GetComponent<YoukuRequests>();
    if (_youkuRequests) return _youkuRequests.get();
    AppLog::e(TAG, what + ": there is no Youku request component.");
    reporter.Failed();
    return nullptr;
}

const std::shared_ptr<YoukuApiBridge::YoukuStreamFetcherScripted>& YoukuApiBridge::YoukuFetcher() {
    // Assigned only once the fetcher has been made, so a throw leaves the member empty and the
    // next stream request starts over.
    if (!_youkuFetcher) {
        _youkuFetcher = SourceBridgeSupport::MakeScriptedFetcher<YoukuStreamFetcherScripted>(_scriptLoader.shared());
    }
    return _youkuFetcher;
}

void YoukuApiBridge::RequestPlaylists(const PlaylistRequestParams& params, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    if (Refused(params.userId, "Couldn't load playlists for empty user identifier", reporter)) return;
    // Built before the component is looked for, because it serves both failures: a missing
    // component and an error from the request itself.
    const std::string line = "Error occured when loading playlists for userId (" + engine::Clip(params.userId) + "): ";
    YoukuRequests* requests = Requests(reporter, line);
    if (!requests) return;
    ListReports reports = Reports(reporter, line);
    requests->GetPlaylistsForUser(params.userId, params.count, params.videoType, reports.before, reports.after,
                                  reports.error);
}

void YoukuApiBridge::RequestListOfVideos(const VideoByPlaylistRequestParams& params, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    if (Refused(params.playlistId, "Couldn't load videos for empty playlist identifier", reporter)) return;
    const std::string line = "Error occured when loading videos for playlist (" + engine::Clip(params.playlistId) + "): ";
    YoukuRequests* requests = Requests(reporter, line);
    if (!requests) return;
    ListReports reports = Reports(reporter, line);
    requests->GetVideosByPlaylistId(params.playlistId, params.count, reports.before, reports.after, reports.error);
}

void YoukuApiBridge::RequestListOfVideos(const VideoByKeywordsRequestParams& params, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    // Unlike the Vimeo bridge, which answers empty keywords with a list, this source has nothing
    // to run without them.
    if (Refused(params.keywords, "Couldn't load videos for empty keywords", reporter)) return;
    const std::string line = "Error occured when loading videos for keywords (" + engine::Clip(params.keywords) + "): ";
    YoukuRequests* requests = Requests(reporter, line);
    if (!requests) return;
    ListReports reports = Reports(reporter, line);
    requests->GetVideosByKeyword(params.keywords, params.count, params.videoType, reports.before, reports.after,
                                 reports.error);
}

void YoukuApiBridge::GetVideoByProvider(const std::string& query, std::int32_t count, std::int32_t type,
                                        const std::string& tag, ItemsCallback callback) {
    ItemsReporter reporter(TAG, std::move(callback));
    if (Refused(query, "Couldn't load videos for empty query", reporter)) return;
    const std::string line = "Error occured when getting videos for provider";
    YoukuRequests* requests = Requests(reporter, line);
    if (!requests) return;
    // Sends the same keyword request as the search above but with its own actions, because the
    // items need payloads and the error line leaves out the error's text.
    requests->GetVideosByKeyword(
        query, count, type, [reporter] { reporter.Loading(); },
        [reporter, tag](const Items& items) {
            // Must come before Complete, so that the callback receives items that already carry
            // their payloads. A tag of "music" is stored as "[music]".
            GiveProviderPayloads(items, tag);
            reporter.Complete(items);
        },
        [reporter, line](const std::string&) {
            AppLog::e(TAG, line);
            reporter.Failed();
        });
}

void YoukuApiBridge::RequestVideo(const VideoRequestParams& params, StreamsCallback callback) {
    // The fetcher is made inside the function passed here, so a request refused for its empty id
    // never builds one. The final false leaves out the Loading report.
    SourceBridgeSupport::RequestScriptStreams(
        params.videoId, [this] { return YoukuFetcher(); }, StreamsReporter(TAG, std::move(callback)), TAG, false);
}

void YoukuApiBridge::RequestStream(const StreamRequestParams& params, StreamCallback callback) {
    // No script or list request is involved: the address comes from the stream in the parameters,
    // and the last text is the error line for when there is none.
    SourceBridgeSupport::ReportStreamAddress(params, StreamReporter(TAG, std::move(callback)), TAG,
                                             "Stream couldn't be null!");
}

}  // namespace corvalin
