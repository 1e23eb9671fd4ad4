// The connection to the messaging service, by name only: nothing of it is built here (the room
// subscriber, rooms/transport, is what reads a room's events).
// Made with the container's field injection; it marks no fields. Main thread only.
#pragma once

#include "core/di/Injected.h"

namespace corvalin {

class GrpcConnection : public Injected {
public:
    GrpcConnection() = default;
};

}  // namespace corvalin
