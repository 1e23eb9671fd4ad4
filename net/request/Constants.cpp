/*
 * One helper builds the avatar address for both services; only the base differs.
 */
#include "net/request/Constants.h"

#include "core/config/ServiceAddresses.h"
#include "net/request/PercentEncoding.h"

namespace corvalin::Networking {
namespace {

std::string AvatarOn(const std::string& base, const std::string& uid) {
    if (uid.empty()) return {};
    // The base must end in "/", as none is added; uid "a b" gives
    // "users/a%20b/avatar?type=normal".
    return base + "users/" + PercentEncoding::Segment(uid) + "/avatar?type=normal";
}

}  // namespace

std::string Constants::GetAvatarUrl(const std::string& uid) { return AvatarOn(ServiceAddresses::ApiBase, uid); }

std::string Constants::GetVimblaAvatarUrl(const std::string& uid) {
    return AvatarOn(ServiceAddresses::VimblaApiBase, uid);
}

}  // namespace corvalin::Networking
