// The YouTube source's lists from the Data API v3, as RemoteVideoItemDescription lists: a
// channel's playlists, the videos found by keywords and the videos of a playlist.
//
// Callback style (main thread): each operation waits until the URL builder exists (tested at
// once, then once per frame), sends through BaseRequests::GetRequest and follows "nextPageToken"
// by chaining requests; the first caller's OnAfterRequest gets one call with the items of every
// page, in page order. A reply that cannot be read fully gives OnError with the list builder's
// text, then OnAfterRequest with the items read so far; a failed request gives OnError alone.
//
// Synchronous style (worker tasks; one call per task): blocking loops on the injected IFetcher
// that return the list or throw the failure (an HTTP status of 300 or more fails with the reply
// text, cut to 1 KiB). The caller runs them through AsyncManager::ExecuteOnAnotherThread, which
// settles the promise on the main thread. They touch only their own list, the builder (fixed
// after Init), the tracking service and the fetcher; the component must outlive the call.
//
// Every address goes to ITracking::TrackYoutube just before it is sent, with the value of "key"
// left out; no log line or error text carries the key. Keyword searches for any type but 2D read
// YouTube's result pages (GetStereoNon2DVideosByKeyword...).
//
// A scene component on the YouTube bridge's object, living for the run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/util/ITracking.h"
#include "engine/async/Routine.h"
#include "net/fetch/IFetcher.h"
#include "sources/common/BaseRequests.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "sources/youtube/YoutubeRequestUrlBuilder.h"

namespace corvalin {

class YoutubeRequests : public BaseRequests {
public:
    using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;
    using ItemsAction = std::function<void(const Items&)>;

    static constexpr const char* TAG = "YoutubeRequests";
    static constexpr const char* CACHE_CONTROL = " no-cache";
    // A result page's link to a watch page: group 1 the video id, group 2 the link text.
    static constexpr const char* SEARCH_PATTERN = "<a[^<>]+href=[\"']\\/watch\\?v=([^'\"]+)[^>]+>([^<]*)<\\/a>";
    // The page's embedded data lies between these two.
    static constexpr const char* EMBEDDED_DATA_BEGIN = "window[\"ytInitialData\"] =";
    static constexpr const char* EMBEDDED_DATA_END = "window[\"ytInitialPlayerResponse\"]";

    // BaseRequests::Init, then the URL builder with the component-wide error action.
    void Init() override;
    bool urlBuilderReady() const { return _urlBuilder != nullptr; }
    const std::shared_ptr<YoutubeRequestUrlBuilder>& urlBuilder() const { return _urlBuilder; }

    // Callback style. One page of at most 50 playlists.
    void GetPlaylistsForChannel(const std::string& channelId, std::int32_t count, Action OnBeforeRequest,
                                ItemsAction OnAfterRequest, ErrorAction OnError);
    // Type 0 searches the Data API; any other type starts the result-page routine. The chain
    // follows tokens as long as replies carry one, whatever maxCount. `page` is carried, not used.
    void GetVideosByKeyword(const std::string& keywords, std::int32_t maxCount, std::int32_t type,
                            Action OnBeforeRequest, ItemsAction OnAfterRequest, ErrorAction OnError,
                            std::optional<std::string> nextPageToken = std::nullopt,
                            std::optional<std::int32_t> page = std::nullopt);
    void GetVideosForPlaylist(const std::string& playlistId, std::int32_t count, Action OnBeforeRequest,
                              ItemsAction OnAfterRequest, ErrorAction OnError,
                              std::optional<std::string> nextPageToken = std::nullopt);

    // Synchronous style (worker tasks). Type 0 runs the 2D search, any other the result pages.
    Items GetVideosByKeywordSync(const std::string& keywords, std::int32_t maxCount, std::int32_t type);
    // Whole pages until the list holds count items or no token comes: up to one page more than
    // count. Count 0 or less sends nothing.
    Items GetStereo2DVideosByKeywordSync(const std::string& keywords, std::int32_t count);
    // Exactly count items at most, taken one at a time; an item that cannot be read fails the call.
    Items GetVideosForPlaylistSync(const std::string& playlistId, std::int32_t count);

    // Result-page searches of the 3D and spherical types. Pages are asked without "page", then
    // page 1, 2, ... until the list holds count items or a page adds nothing. They end with what
    // was gathered; only a first page that gives nothing (or an HTTP status of 300 or more) fails,
    // with the reply text cut to 1 KiB. The routine runs on the main thread, one step per frame.
    Items GetStereoNon2DVideosByKeywordSync(const std::string& keywords, std::int32_t count, std::int32_t type);
    engine::Routine GetStereoNon2DVideosByKeyword(std::string keywords, std::int32_t maxCount, std::int32_t type,
                                                  Action OnBeforeRequest, ItemsAction OnAfterRequest,
                                                  ErrorAction OnError);

    // List builders: append the converted elements of the reply's "items" to the list (a reply
    // without "items" adds nothing). A reply that cannot be read stops the builder, calls OnError
    // (when given) with "Populate...: " + the failure's message + "\r\n" + its full text, and
    // keeps what was appended. Elements that do not convert are skipped, except in
    // PopulateVideosByPlaylist, where one stops the builder like a reading failure.
    static void PopulatePlaylistsByChannel(const engine::JSONNode& data, Items* resultingList, const ErrorAction& OnError);
    static void PopulateVideosByKeyword(const engine::JSONNode& data, Items* resultingList, const ErrorAction& OnError);
    static void PopulateVideosByPlaylist(const engine::JSONNode& data, Items* resultingList, const ErrorAction& OnError);

    // Appends the videos of one result page: the watch links in page order (at most count, titles
    // as written), else the entries of the page's embedded data (entries without a video id are
    // skipped). Whether the page gave any; an unreadable embedded block is logged and gives false.
    static bool ParseVideos(const std::string& html, Items* result, std::int32_t count);
    static bool PopulateVideosByKeywordNon2D(const std::string& data, Items* resultingList, std::int32_t maxCount,
                                             const ErrorAction& OnError);
    // The preview image of a video: the image host + "vi/" + id (one path segment) + "/mqdefault.jpg".
    static std::string PreviewAddress(const std::string& id);
    // The three headers of every result-page request, in order.
    static const Headers& ResultPageHeaders();

    // "nextPageToken" as a non-empty text, else none.
    static std::optional<std::string> NextPageToken(const engine::JSONNode& reply);

private:
    Headers RefererHeaders(bool noCache) const;
    // Tracks the address (key left out) and hands it back.
    const std::string& Tracked(const std::string& address) const;
    // Runs `body` once the builder exists; failures of `body` are logged when `logFailures`.
    void WhenBuilderReady(std::function<void()> body, bool logFailures);
    void KeywordLevel(const std::string& keywords, std::int32_t maxCount, Action OnBeforeRequest,
                      ItemsAction OnAfterRequest, ErrorAction OnError, std::optional<std::string> nextPageToken);
    void PlaylistLevel(const std::string& playlistId, std::int32_t count, Action OnBeforeRequest,
                       ItemsAction OnAfterRequest, ErrorAction OnError, std::optional<std::string> nextPageToken);
    // The fetch of the synchronous loops: the reply as a JSON object, or the failure thrown.
    engine::JSONNode FetchJson(const std::string& address, bool noCache);

    Inject<ITracking> _tracking{this};
    Inject<IFetcher> _fetcher{this};
    std::shared_ptr<YoutubeRequestUrlBuilder> _urlBuilder;
};

}  // namespace corvalin
