// A room's member list, supplied by whoever runs the room; the member chooser reads and changes it.
// Main thread only: callbacks run there, synchronously inside the change.
#pragma once

#include <functional>
#include <string>

#include "engine/kernel/Event.h"
#include "rooms/model/RoomMember.h"

namespace corvalin {

class IRoomMembers {
public:
    virtual ~IRoomMembers() = default;

    virtual int Count() const = 0;
    // `callback` runs after every change of the list; the token removes it.
    virtual engine::EventToken AddOnChanged(std::function<void()> callback) = 0;
    virtual void RemoveOnChanged(engine::EventToken token) = 0;
    virtual bool HasUser(const std::string& userId) const = 0;
    virtual RoomMember GetMember(int index) const = 0;
    virtual void Add(const RoomMember& member) = 0;
    virtual void Remove(const std::string& userId) = 0;
};

}  // namespace corvalin
