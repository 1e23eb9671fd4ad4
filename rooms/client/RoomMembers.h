// The room's member list as the client would keep it, by name only: it holds nothing and is not an
// IRoomMembers (the room's owner supplies that). Main thread only.
#pragma once

namespace corvalin {

class RoomMembers {};

}  // namespace corvalin
