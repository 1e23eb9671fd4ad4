// One endpoint of the messaging service: its host and port. Any thread: a value.
#pragma once

#include <cstdint>
#include <string>

namespace corvalin {

struct ServerInfo {
    std::string ServerUrl;  // the host: a name or an address
    std::int32_t ServerPort = 0;

    // "host:port", as a channel is opened on it.
    std::string Target() const { return ServerUrl + ":" + std::to_string(ServerPort); }
    // The endpoint stays on this machine: the only place a call may go without TLS.
    bool IsLoopback() const;

    friend bool operator==(const ServerInfo&, const ServerInfo&) = default;
};

}  // namespace corvalin
