// The video services the fetcher scripts reach, under /video/: the streams of a few videos
// (GET youtube|youku|vimeo/streams/ID: sizes, an HLS entry, a separate audio address; every video
// that the YouTube Data API fixtures and result pages list streams the clips), Vimeo's
// list (GET vimeo/videos?skip&limit) and search (GET vimeo/search?q&skip&limit), all from
// video/catalogue.json. Other paths below /video/ serve the fixture folder. Addresses in replies
// are this server's. Handlers run on the server's worker threads and share nothing.
#pragma once

#include "devservices/Service.h"

namespace devservices {

class VideoService : public Service {
public:
    // Stands for this server's /video/ address in fixtures and scripts, filled in when served.
    static constexpr const char* VIDEO_BASE_MARK = "{{VIDEO_BASE}}";
    // Stands for the video's id in the catalogue's streams of the listed YouTube videos.
    static constexpr const char* ID_MARK = "{{ID}}";

    std::string prefix() const override { return "/video/"; }
    void Register(RouteTable& routes) override;

    // `text` with every VIDEO_BASE_MARK replaced by `videoBase`.
    static std::string WithVideoBase(std::string text, const std::string& videoBase);
    // `text` with every `mark` replaced by `value`.
    static std::string ReplaceMark(std::string text, const std::string& mark, const std::string& value);
};

// The static host's fetcher scripts, apps/dynamic-scripts/fetchers.json, served with this
// server's /video/ address filled in (the fixture holds the mark). Register before /static/.
class DynamicScriptsService : public Service {
public:
    std::string prefix() const override { return "/static/apps/dynamic-scripts/"; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices
