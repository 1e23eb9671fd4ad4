// What would publish the user's payloads into a room, by name only: it holds nothing. Main thread
// only.
#pragma once

namespace corvalin {

class RoomPublisher {};

}  // namespace corvalin
