/*
 * Recognises local hosts: those IsLoopbackHost accepts, plus IPv6's "::1".
 */
#include "rooms/model/ServerInfo.h"

#include "core/util/LoopbackHost.h"

namespace corvalin {

bool ServerInfo::IsLoopback() const {
    return IsLoopbackHost(ServerUrl) || ServerUrl == "::1";
}

}  // namespace corvalin
