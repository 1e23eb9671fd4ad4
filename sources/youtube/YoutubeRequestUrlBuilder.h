// Every address through which the app talks to YouTube: the Data API v3 (a channel's playlists, a
// keyword search, a playlist's items) on the Data API host below "youtube/v3/", and the web search
// result page and the video-information page on the web host. Hosts and the API key come from
// VideoSourceSettings at each build. Values are percent-encoded by RequestUrlBuilder's one rule,
// so the filter tokens are held decoded and reach the wire exactly as the web search writes them
// ("EgI4AQ%253D%253D").
//
// The search filters follow the remote switch YoutubeSafeFilter, read again at every build (the
// remote configuration swaps its values in whole, so a build may run on a worker task). Without a
// configuration the switch reads as off. The error action is carried for the requests that own
// the builder; no build calls it.
//
// Any thread once made: a builder is never changed after construction. Made on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/config/IRemoteConfiguration.h"

namespace corvalin {

class YoutubeRequestUrlBuilder {
public:
    using ErrorAction = std::function<void(const std::string&)>;

    static constexpr const char* FILTER_360_SAFE_FOR_CHILDREN = "EgRYA3gB";
    static constexpr const char* FILTER_360_NOT_SAFE_FOR_CHILDREN = "EgJ4AQ%3D%3D";
    static constexpr const char* FILTER_3D_SAFE_FOR_CHILDREN = "EgQ4AVgD";
    static constexpr const char* FILTER_3D_NOT_SAFE_FOR_CHILDREN = "EgI4AQ%3D%3D";
    static constexpr std::int32_t MAX_RESULTS = 50;

    YoutubeRequestUrlBuilder(std::shared_ptr<IRemoteConfiguration> configuration, ErrorAction onError);

    // Main thread: a builder over the container's remote configuration holding `onError`.
    static std::shared_ptr<YoutubeRequestUrlBuilder> WithOnErrorCallback(ErrorAction onError);
    // Main thread: one shared builder without an error action, made on first use (again after an
    // engine reset).
    static std::shared_ptr<YoutubeRequestUrlBuilder> defaultInstance();

    const ErrorAction& onError() const { return _onError; }
    std::string Filter360() const;
    std::string Filter3D() const;

    // One page of at most 50 playlists (the smaller of count and 50); no page token.
    std::string BuildGetPlaylistsForChannelRequest(const std::string& channelId, std::int32_t count) const;
    // "q" is "360" for empty keywords; "maxResults" the smaller of maxCount and 50, 50 for 0 or
    // less; "safeSearch" only with the safe filter on; "pageToken" whenever a token is given. The
    // type does not change the address.
    std::string BuildGetGetVideosByKeywordRequest(const std::string& keywords, std::int32_t maxCount, std::int32_t type,
                                                  const std::optional<std::string>& nextPageToken) const;
    // "maxResults" the smaller of count and 50, 50 for a negative count.
    std::string BuildGetVideosByPlaylistRequest(const std::string& playlistId, std::int32_t count,
                                                const std::optional<std::string>& nextPageToken) const;
    // The result page: the 3D filter for type 1, the 360 filter for every other type; "page" only
    // when given. count does not change the address.
    std::string BuildGetGetVideosByKeywordStereoOrPanoramicRequest(const std::string& keywords, std::int32_t type,
                                                                   std::int32_t count,
                                                                   std::optional<std::int32_t> page) const;
    std::string BuildFetchStreamsRequest(const std::string& uid) const;

    // The address with the value of its "key" pair left out ("...&key="): what may be logged or
    // tracked.
    static std::string WithoutKey(const std::string& address);

private:
    bool SafeFilter() const;

    std::shared_ptr<IRemoteConfiguration> _configuration;
    ErrorAction _onError;
};

}  // namespace corvalin
