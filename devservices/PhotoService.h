// The photo-sharing service's REST API under /photos/: GET only, no authentication, lists paged by
// "per_page" and "page" (counted from 0, as the app's list window sends it) with the total in
// "X-Total-Count"; a non-empty "filter" keeps the items whose title, name or text holds it (any
// letter case). The records come from data/photos/ (made by scripts/photo-fixtures), with "{base}"
// in their addresses replaced by this service's own address; tiles, previews and avatars are drawn
// on request (PhotoPictures).
//
// Routes: ports, ports/ID, ports/ID/likes, tours, popular/ports (most liked first), users,
// users/ID, users/ID/followers, users/ID/follows, users/ID/avatar, tags, comments,
// comments/port/ID, comments/point/ID (every comment of the point unless "per_page" is given),
// tiles/SLIDE/COUNTX/COUNTY/X_Y.jpg, previews/SLIDE.jpg, and slow/ports, which answers as ports
// after 1.5 s. Unknown ids are 404. Other paths serve the fixture files by path. Handlers run on the
// server's worker threads; each reads the fixture files afresh, so they share no state.
#pragma once

#include "devservices/Service.h"

namespace devservices {

class PhotoService : public Service {
public:
    static constexpr int SLOW_MS = 1500;

    std::string prefix() const override { return "/photos/"; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices
