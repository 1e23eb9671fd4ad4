// The Youku open API v2 under /youku-api/: GET v2/searches/video/by_keyword.json?keyword,
// v2/searches/video/by_tag.json?tag, v2/playlists/by_user.json?user_id and
// v2/playlists/videos.json?playlist_id, each with "client_id" and "count", from
// data/youku/open-api.json, answered in the service's shapes ({"total", "videos": [...]} and
// {"total", "playlists": [...]}): the first "count" matches (20 when absent, at most 100).
// "client_id" must be TEST_CLIENT_ID, else 400 {"error": {"code": 1002, "type":
// "SystemException", "description": "Invalid client_id"}}. A keyword search drops the panoramic
// prefix the app puts in front and matches the rest against titles, letter case ignored; an
// unknown user has no playlists, an unknown playlist no videos. Picture addresses point at this
// service's thumbnails/ID.jpg, a generated JPEG. Handlers run on the server's worker threads; they
// read the fixture afresh and share nothing.
#pragma once

#include "devservices/Service.h"

namespace devservices {

class YoukuOpenApiService : public Service {
public:
    static constexpr const char* TEST_CLIENT_ID = "0123456789abcdef";
    static constexpr const char* PANORAMIC_PREFIX = "全景视频";

    std::string prefix() const override { return "/youku-api/"; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices
