// A room the user is in, by name only: its members, queue and events are held elsewhere
// (IRoomMembers, IVideoQueue and RoomEvents, supplied by whoever runs the room).
// Made with the container's field injection; it marks no fields. Main thread only.
#pragma once

#include "core/di/Injected.h"

namespace corvalin {

class Room : public Injected {
public:
    Room() = default;
};

}  // namespace corvalin
