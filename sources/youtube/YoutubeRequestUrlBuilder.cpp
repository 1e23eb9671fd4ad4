/*
 * Builds the addresses as chains of named parameters on one of two bases, the Data API or the web
 * host. DataApi and Web start a chain and the Build functions add what their resource needs, the
 * Data API ones ending with the API key. The only state is the configuration and the error action,
 * both set in the constructor, so builds do not affect one another. Limits on the result count are
 * applied here, so callers may pass any count.
 */
#include "sources/youtube/YoutubeRequestUrlBuilder.h"

#include <algorithm>

#include "core/di/Container.h"
#include "sources/common/AppVideoConstants.h"
#include "sources/common/DefaultInstance.h"
#include "sources/common/RequestUrlBuilder.h"
#include "sources/common/VideoSourceSettings.h"

namespace corvalin {
namespace {

// Returns the builder by value, so that it outlives the temporary with which the chain starts.
RequestUrlBuilder DataApi(const char* resource) {
    return std::move(RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::YoutubeDataApiHost + "youtube/v3/")
                         .ForResource(resource));
}

// Chains started here carry no "key" pair, unlike those from DataApi.
RequestUrlBuilder Web(const char* resource) {
    return std::move(RequestUrlBuilder::ForBaseUrl(VideoSourceSettings::YoutubeWebHost).ForResource(resource));
}

}  // namespace

YoutubeRequestUrlBuilder::YoutubeRequestUrlBuilder(std::shared_ptr<IRemoteConfiguration> configuration,
                                                   ErrorAction onError)
    : _configuration(std::move(configuration)), _onError(std::move(onError)) {}

std::shared_ptr<YoutubeRequestUrlBuilder> YoutubeRequestUrlBuilder::WithOnErrorCallback(ErrorAction onError) {
    // The configuration object is fetched once, here; its switch is then read through it at each
    // build.
    return std::make_shared<YoutubeRequestUrlBuilder>(Container::GetInstance<IRemoteConfiguration>(),
                                                      std::move(onError));
}

std::shared_ptr<YoutubeRequestUrlBuilder> YoutubeRequestUrlBuilder::defaultInstance() {
    return DefaultInstance<YoutubeRequestUrlBuilder>([] { return WithOnErrorCallback(nullptr); });
}

bool YoutubeRequestUrlBuilder::SafeFilter() const { return _configuration && _configuration->YoutubeSafeFilter(); }

std::string YoutubeRequestUrlBuilder::Filter360() const {
    return SafeFilter() ? FILTER_360_SAFE_FOR_CHILDREN : FILTER_360_NOT_SAFE_FOR_CHILDREN;
}

std::string YoutubeRequestUrlBuilder::Filter3D() const {
    return SafeFilter() ? FILTER_3D_SAFE_FOR_CHILDREN : FILTER_3D_NOT_SAFE_FOR_CHILDREN;
}

std::string YoutubeRequestUrlBuilder::BuildGetPlaylistsForChannelRequest(const std::string& channelId,
                                                                         std::int32_t count) const {
    // Only the upper bound is applied: 100 asks for 50, 20 asks for 20, and 0 or a negative count
    // goes out unchanged.
    return DataApi("playlists")
        .WithParameter("part", "id,snippet")
        .WithParameter("channelId", channelId)
        .WithParameter("maxResults", std::min(count, MAX_RESULTS))
        .WithParameter("fields", "items(id, kind, snippet / title, snippet / thumbnails / high / url, "
                                 "snippet / thumbnails / default/ url)")
        .WithParameter("key", VideoSourceSettings::YoutubeApiKey)
        .Build();
}

std::string YoutubeRequestUrlBuilder::BuildGetGetVideosByKeywordRequest(
    const std::string& keywords, std::int32_t maxCount, std::int32_t type,
    const std::optional<std::string>& nextPageToken) const {
    (void)type;  // a Data API search is the same for every type
    // `maxCount` sizes one page: 30 asks for 30, while 120 and 0 both ask for 50. A caller that
    // wants more has to send further requests with a page token.
    return DataApi("search")
        .WithParameter("part", "id,snippet")
        .WithParameter("type", "video")
        .WithParameter("q", keywords.empty() ? std::string("360") : keywords)
        .WithParameter("fields",
                       "items(id/kind,id/videoId,snippet/title,snippet/thumbnails/high/url,snippet/thumbnails/default/url)")
        .WithConditionalParameter("safeSearch", "strict", SafeFilter())
        .WithParameter("maxResults", maxCount <= 0 ? MAX_RESULTS : std::min(maxCount, MAX_RESULTS))
        .WithOptionalParameter("pageToken", nextPageToken)
        .WithParameter("key", VideoSourceSettings::YoutubeApiKey)
        .Build();
}

std::string YoutubeRequestUrlBuilder::BuildGetVideosByPlaylistRequest(
    const std::string& playlistId, std::int32_t count, const std::optional<std::string>& nextPageToken) const {
    // The field list must keep nextPageToken beside the items: the reply holds only the fields
    // named, and without the token the playlist paging in YoutubeRequests would end after one
    // page. A count of 0 is sent as 0; only a negative one turns into 50.
    return DataApi("playlistItems")
        .WithParameter("part", "id,snippet")
        .WithParameter("playlistId", playlistId)
        .WithParameter("maxResults", count < 0 ? MAX_RESULTS : std::min(count, MAX_RESULTS))
        .WithParameter("fields", "items(kind, id, snippet / thumbnails / high / url, snippet / thumbnails / default/ "
                                 "url, snippet / resourceId / videoId, snippet / title), nextPageToken")
        .WithOptionalParameter("pageToken", nextPageToken)
        .WithParameter("key", VideoSourceSettings::YoutubeApiKey)
        .Build();
}

std::string YoutubeRequestUrlBuilder::BuildGetGetVideosByKeywordStereoOrPanoramicRequest(
    const std::string& keywords, std::int32_t type, std::int32_t count, std::optional<std::int32_t> page) const {
    (void)count;
    // The page size is not part of this address, so the caller has to limit how many videos it
    // takes from the page. The filter is chosen at the build, so a change of the remote switch
    // between two pages of one search also changes the filter.
    return Web("results")
        .WithParameter("search_query", keywords)
        .WithParameter("sp", type == AppVideoConstants::TYPE_VIDEO_3D ? Filter3D() : Filter360())
        .WithOptionalParameter("page", page)
        .Build();
}

std::string YoutubeRequestUrlBuilder::BuildFetchStreamsRequest(const std::string& uid) const {
    // No key is involved here, so WithoutKey has nothing to leave out of this address.
    return Web("get_video_info")
        .WithParameter("video_id", uid)
        .WithParameter("asv", 3)
        .WithParameter("el", "detailpage")
        .WithParameter("hl", "en_US")
        .Build();
}

std::string YoutubeRequestUrlBuilder::WithoutKey(const std::string& address) {
    return RequestUrlBuilder::WithoutValue(address, "key");
}

}  // namespace corvalin
