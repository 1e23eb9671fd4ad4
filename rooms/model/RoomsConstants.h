// The messaging service's endpoints. The default server's host is a setting; tests and desktop runs
// point the client at their local stand-in. Main thread writes the settings before a room is joined;
// any thread reads them afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rooms/model/ServerInfo.h"

namespace corvalin::Rooms {

struct Constants {
    static constexpr std::int32_t DEFAULT_SERVER_PORT = 8081;
    static constexpr std::int32_t TEST_SERVER_PORT = 50051;

    // Setting: the host of the maker's messaging server.
    static inline std::string DefaultServerHost = "messaging.corvalin.com";
    // Setting: the local endpoint that tests and desktop runs use (their stand-in's port); none on a
    // phone.
    static inline std::optional<ServerInfo> LocalServerInfo;

    // DefaultServerHost on port 8081.
    static ServerInfo DefaultServerInfo();
    // The local machine on port 50051, where a messaging server runs on a developer's machine.
    static ServerInfo TestServerInfo();
    // The endpoint the client uses: the local one when set, else the default server.
    static ServerInfo CurrentServerInfo();
};

}  // namespace corvalin::Rooms
