/*
 * Turns room events into listener calls in two stages: OnEvent filters by case and author id and
 * asks the user cache for the profile, then Deliver picks the listener once that profile arrives.
 * The second stage may run inside OnEvent or much later, so it works on its own copy of the event.
 */
#include "rooms/events/RoomEvents.h"

#include <nlohmann/json.hpp>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"

namespace corvalin {
namespace {

using messaging::RoomEvent;

const char* CaseName(RoomEvent::EventCase eventCase) {
    switch (eventCase) {
        case RoomEvent::kJoinEvent:
            return "JoinEvent";
        case RoomEvent::kPartEvent:
            return "PartEvent";
        case RoomEvent::kRawEvent:
            return "RawEvent";
        default:
            return "None";
    }
}

// Outside text as a JSON string: control characters escaped, so it cannot start a log line of its own.
std::string Quoted(const std::string& text) {
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw while a log
    // line is being built.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// The holder of this address belongs to the dispatcher, so destroying the dispatcher expires the
// weak copies in pending lookups.
RoomEvents::RoomEvents() : _userCache(std::make_unique<UserCache>()), _self(std::make_shared<RoomEvents*>(this)) {}

void RoomEvents::OnEvent(const RoomEvent& roomEvent) {
    ENGINE_ASSERT_MAIN_THREAD();
    switch (roomEvent.event_case()) {
        case RoomEvent::EVENT_NOT_SET:
            return;
        case RoomEvent::kJoinEvent:
        case RoomEvent::kPartEvent:
        case RoomEvent::kRawEvent:
            break;
        default:
            throw engine::ArgumentOutOfRangeException("roomEvent.EventCase: " +
                                                      std::to_string(static_cast<int>(roomEvent.event_case())));
    }
    const std::string& author = roomEvent.author().userid();
    const std::string what = std::string(CaseName(roomEvent.event_case()));
    // Passing this check also lets the failure log below print the author unquoted: the id holds
    // no quotes or control characters.
    if (!UserCache::IsUserId(author)) {
        AppLog::w(LOG_TAG,
                  "dropped a " + what + ": the author " + Quoted(engine::Clip(author, 128)) + " is not a user id");
        return;
    }
    std::weak_ptr<RoomEvents*> self = _self;
    _userCache->GetUser(author).Done(
        [self, roomEvent](const Profile& profile) {
            // The cache's reply callback can resolve the promise even after the cache is
            // destroyed, so this check is what prevents a call on a dead dispatcher.
            if (auto alive = self.lock()) (*alive)->Deliver(roomEvent, profile);
        },
        [what, author](const std::exception_ptr& error) {
            AppLog::w(LOG_TAG, "dropped a " + what + " from " + author + ": " + engine::Message(error));
        });
}

void RoomEvents::Deliver(const RoomEvent& roomEvent, const Profile& profile) {
    switch (roomEvent.event_case()) {
        case RoomEvent::kJoinEvent:
            OnJoinMember.Invoke(profile);
            break;
        case RoomEvent::kPartEvent:
            OnLeaveMember.Invoke(profile);
            break;
        case RoomEvent::kRawEvent:
            OnRawEvent(roomEvent.rawevent(), profile, roomEvent.timestamp());
            break;
        // Not reached through OnEvent, which has already returned or thrown for other cases.
        default:
            break;
    }
}

void RoomEvents::OnRawEvent(const messaging::RawEvent&, const Profile&, std::int64_t) {}

void RoomEvents::StartRoom() {
    OnStartRoom.Invoke();
}

}  // namespace corvalin
