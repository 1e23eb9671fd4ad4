// YouTube's web host under /youtube/ and its image host under /youtube-img/.
//
// GET results?search_query&sp[&page]: the result pages of the 3D and spherical searches over the
// videos of data/youtube-data/search.json, PAGE_SIZE to a page; no "page" is the first page, then
// page 1, 2, ... until a page has none. "sp" (checked as received, decoded once) must be one of
// the four search-filter tokens, else 400. The 3D tokens answer in the link form (`<a
// href="/watch?v=ID" class="yt-uix-tile-link" title="…">` with the title HTML-escaped), the 360
// tokens in the embedded-data form (`window["ytInitialData"] = {…};` up to
// `window["ytInitialPlayerResponse"]`, "videoRenderer" entries with a "shelfRenderer" among them,
// the page padded to about 1 MB as the service's pages are).
// GET vi/{id}/mqdefault.jpg: a generated JPEG for any id.
// Handlers run on the server's worker threads and read the fixture afresh; no shared state.
#pragma once

#include <string>
#include <vector>

#include "devservices/Service.h"

namespace devservices {

class YoutubeWebService : public Service {
public:
    static constexpr int PAGE_SIZE = 20;
    static constexpr std::size_t EMBEDDED_PAGE_SIZE = 1 << 20;

    struct Video {
        std::string id;
        std::string title;
    };

    std::string prefix() const override { return "/youtube/"; }
    void Register(RouteTable& routes) override;

    // The two page forms, as served (tests and the benchmark build pages from them).
    static std::string LinkPage(const std::vector<Video>& videos);
    static std::string EmbeddedPage(const std::vector<Video>& videos, std::size_t padTo = 0);
};

class YoutubeImageService : public Service {
public:
    std::string prefix() const override { return "/youtube-img/"; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices
