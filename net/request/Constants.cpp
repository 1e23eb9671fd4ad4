#include "net/request/Constants.h"

#include <cctype>

#include "core/config/ServiceAddresses.h"

namespace corvalin::Networking {
namespace {

std::string PathSegment(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0xF]);
        }
    }
    // "." and ".." are path steps even when kept as they are.
    if (out == "." || out == "..") out = out == "." ? "%2E" : "%2E%2E";
    return out;
}

std::string AvatarOn(const std::string& base, const std::string& uid) {
    if (uid.empty()) return {};
    return base + "users/" + PathSegment(uid) + "/avatar?type=normal";
}

}  // namespace

std::string Constants::GetAvatarUrl(const std::string& uid) { return AvatarOn(ServiceAddresses::ApiBase, uid); }

std::string Constants::GetVimblaAvatarUrl(const std::string& uid) {
    return AvatarOn(ServiceAddresses::VimblaApiBase, uid);
}

}  // namespace corvalin::Networking
