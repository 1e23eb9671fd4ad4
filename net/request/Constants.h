// Avatar addresses of users of the maker's API and of the photo-sharing service. The user id is
// written as one path segment (percent-encoded), so an id cannot reach another path. Main thread
// reads the addresses (they are settings written before start-up).
#pragma once

#include <string>

namespace corvalin::Networking {

class Constants {
public:
    // ServiceAddresses::ApiBase + "users/" + uid + "/avatar?type=normal"; "" for an empty uid.
    static std::string GetAvatarUrl(const std::string& uid);
    // The same on ServiceAddresses::VimblaApiBase.
    static std::string GetVimblaAvatarUrl(const std::string& uid);
};

}  // namespace corvalin::Networking
