// The dispatcher of one room's events: each incoming RoomEvent becomes a call of the room's
// listeners once its author's profile is known. Made by whoever runs the room, with its own profile
// cache.
//
// A join raises OnJoinMember, a part OnLeaveMember, a raw event goes to OnRawEvent (which decodes
// nothing); an event without a case does nothing. Each event waits for its own author's profile, so
// an event whose author is stored is delivered before OnEvent returns and overtakes earlier ones
// still being looked up. An event is dropped, with a log line, when its author id is empty or not one
// of the maker's user ids (nothing is sent then) or when the lookup fails. OnTextMessage,
// OnVideoStateEvent, OnCursorEvent and OnTriggerVideoState can be subscribed; nothing raises them yet.
//
// Main thread only: events are handed to OnEvent there and the listeners run there. Lookups that end
// after the dispatcher is gone raise nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/kernel/Event.h"
#include "proto/MessagingMessages.h"
#include "rooms/events/UserCache.h"

namespace corvalin {

class RoomEvents {
public:
    static constexpr const char* LOG_TAG = "RoomEvents";
    using Profile = std::shared_ptr<ProfileItem>;

    RoomEvents();
    RoomEvents(const RoomEvents&) = delete;
    RoomEvents& operator=(const RoomEvents&) = delete;

    engine::Event<const Profile&> OnJoinMember;
    engine::Event<const Profile&> OnLeaveMember;
    engine::Event<const Profile&, const std::string&> OnTextMessage;
    engine::Event<const messaging::VideoStateMessage&> OnVideoStateEvent;
    engine::Event<const Profile&, const messaging::CursorMessage&> OnCursorEvent;
    engine::Event<> OnStartRoom;
    engine::Event<> OnTriggerVideoState;

    // Dispatches one event by its case. A case outside the schema's throws
    // engine::ArgumentOutOfRangeException (a parsed message never holds one).
    void OnEvent(const messaging::RoomEvent& roomEvent);
    // A raw payload with its author and the event's time: not decoded, so nothing happens.
    void OnRawEvent(const messaging::RawEvent& rawEvent, const Profile& profile, std::int64_t roomEventTimestamp);
    // Raises OnStartRoom.
    void StartRoom();

    UserCache& userCache() { return *_userCache; }

private:
    void Deliver(const messaging::RoomEvent& roomEvent, const Profile& profile);

    std::unique_ptr<UserCache> _userCache;
    // Expires with the dispatcher: lookups still running when it goes raise nothing.
    std::shared_ptr<RoomEvents*> _self;
};

}  // namespace corvalin
