// The photo-sharing service's REST API under /photos/: GET only, no authentication, lists paged
// by "per_page" and "page" (counted from 0, as the app's list window sends it) with the total in
// "X-Total-Count". Other paths serve the fixtures under data/photos/.
#pragma once

#include "devservices/Service.h"

namespace devservices {

class PhotoService : public Service {
public:
    std::string prefix() const override { return "/photos/"; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices
