/*
 * Compares two names exactly, then has inet_pton parse the text as dotted IPv4.
 */
#include "core/util/LoopbackHost.h"

#include <arpa/inet.h>

namespace corvalin {

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    if (host == "[::1]") return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace corvalin
