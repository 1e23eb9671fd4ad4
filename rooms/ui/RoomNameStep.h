// The room-creation dialog's step that names the room, by name only: it holds the room it names (set
// by the scene) and does nothing when enabled or disabled. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Component.h"
#include "rooms/client/Room.h"

namespace corvalin {

class RoomNameStep : public engine::Component {
public:
    // Scene setting.
    void SetRoom(std::shared_ptr<Room> room) { _room = std::move(room); }
    const std::shared_ptr<Room>& room() const { return _room; }

    void OnEnable() override {}
    void OnDisable() override {}

private:
    std::shared_ptr<Room> _room;
};

}  // namespace corvalin
