// One stood-in outside service: the prefix it is served under and the routes it registers.
// A later service or route is one more class, or one more line in a Register.
#pragma once

#include <string>

#include "devservices/RouteTable.h"

namespace devservices {

class Service {
public:
    virtual ~Service() = default;
    // "/api/": the service's root, with both slashes.
    virtual std::string prefix() const = 0;
    virtual void Register(RouteTable& routes) = 0;
};

// A service that only serves its fixture folder by path (the static content host, the video
// services' pages until they get routes of their own).
class FixtureService : public Service {
public:
    FixtureService(std::string prefix, std::string folder) : _prefix(std::move(prefix)), _folder(std::move(folder)) {}
    std::string prefix() const override { return _prefix; }
    void Register(RouteTable& routes) override { routes.ServeFixtures(_folder); }

private:
    std::string _prefix;
    std::string _folder;
};

}  // namespace devservices
