// The web pages the browser opens on this machine, under /static/web/: the pages themselves are
// fixtures (static/web/), this service adds the login page, which stands for a login already made
// and redirects to the result page with a provider token in "fbtoken", as a web login does.
// Any thread (the server's).
#pragma once

#include "devservices/Service.h"

namespace devservices {

class WebPagesService : public Service {
public:
    static constexpr const char* PREFIX = "/static/web/";

    std::string prefix() const override { return PREFIX; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices
