// The RSS and Atom feeds that decks name, under "/feeds/": the files of devservices/data/feeds/
// by name, "{{BASE}}" in them served as this server's own address ("http://127.0.0.1:PORT"), so
// their pictures and site-relative links lead back here. Handlers run on the server's threads and
// keep no state.
#pragma once

#include "devservices/Service.h"

namespace devservices {

class FeedsService : public Service {
public:
    static constexpr const char* BASE_MARK = "{{BASE}}";
    std::string prefix() const override { return "/feeds/"; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices
