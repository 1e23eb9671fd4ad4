// Addresses of the maker's services: settings, set by the host before start-up (the desktop host
// points them at its devservices or at --api-base / --static-base). Main thread writes them before
// start-up; any thread reads them afterwards.
#pragma once

#include <string>

namespace corvalin {

struct ServiceAddresses {
    // The maker's static content host, with a trailing slash.
    static inline std::string StaticContentBase = "https://static.corvalin.com/";
    // The folder of the remote configuration files on that host.
    static inline std::string ConfigurationFolder = "config/";
    // The maker's REST API, with a trailing slash.
    static inline std::string ApiBase = "https://api.corvalin.com/";
    // The photo-sharing service's REST API, with a trailing slash.
    static inline std::string VimblaApiBase = "https://api.vimbla.com/";
};

}  // namespace corvalin
