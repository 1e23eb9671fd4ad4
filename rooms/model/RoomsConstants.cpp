/*
 * Builds each endpoint afresh per call, so a changed setting shows in the next result, not in
 * copies already taken.
 */
#include "rooms/model/RoomsConstants.h"

namespace corvalin::Rooms {

ServerInfo Constants::DefaultServerInfo() {
    return {DefaultServerHost, DEFAULT_SERVER_PORT};
}

ServerInfo Constants::TestServerInfo() {
    return {"127.0.0.1", TEST_SERVER_PORT};
}

ServerInfo Constants::CurrentServerInfo() {
    return LocalServerInfo ? *LocalServerInfo : DefaultServerInfo();
}

}  // namespace corvalin::Rooms
