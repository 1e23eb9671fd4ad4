// The YouTube Data API v3 under /youtube-data/: GET youtube/v3/playlists?channelId, search?q and
// playlistItems?playlistId, from data/youtube-data/ (made by scripts/youtube-fixtures), answered as
// the service does: "key" must be TEST_API_KEY (else 400 "API key not valid. Please pass a valid
// API key."), "maxResults" 0 to 50 (5 when absent), pages chained by "nextPageToken" /
// "pageToken" (tokens of the service's own form, "CDIQAA" for item 50), and "fields" keeping only
// the members it names (so a reply whose "fields" leaves out "nextPageToken" carries none).
// Every query finds the whole search fixture; an unknown channel has no playlists; an unknown
// playlist is 404. SetQuotaExceeded makes every request 403 "quotaExceeded". Picture addresses
// point at this server's /youtube-img/. The printed log (DevServer) holds no query, so no key.
// Handlers run on the server's worker threads; they read the fixtures afresh and share only the
// quota switch.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "devservices/Service.h"

namespace devservices {

class YoutubeDataService : public Service {
public:
    static constexpr const char* TEST_API_KEY = "devservices-youtube-test-key-0000000000";
    static constexpr const char* IMAGE_BASE_MARK = "{img}";
    static constexpr const char* IMAGE_PREFIX = "/youtube-img/";

    std::string prefix() const override { return "/youtube-data/"; }
    void Register(RouteTable& routes) override;

    // Any thread.
    void SetQuotaExceeded(bool exceeded) { _quotaExceeded = exceeded; }

    // The service's page tokens: the offset of the page's first item.
    static std::string PageToken(std::int64_t offset);
    static std::optional<std::int64_t> PageOffset(const std::string& token);

private:
    std::atomic<bool> _quotaExceeded{false};
};

}  // namespace devservices
