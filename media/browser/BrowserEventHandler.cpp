/*
 * Links one stored action to the event bus. CreateAndRegister puts a handler on the bus and gives
 * it a reference to itself; OnEvent tests the mask, then the session for page events, runs the
 * action and ends in Unregister, which drops that reference.
 */
#include "media/browser/BrowserEventHandler.h"

#include <utility>

#include "core/events/EventPipe.h"

namespace corvalin {

BrowserEventHandler::BrowserEventHandler(Action onAction, std::int32_t sessionId, BrowserEventType reactionEventMask)
    : _onAction(std::move(onAction)), _sessionId(sessionId), _reactionEventMask(reactionEventMask) {}

// The bus was given a raw pointer, so it must be withdrawn before the object goes.
BrowserEventHandler::~BrowserEventHandler() { EventPipe::Unregister<BrowserEvent>(this); }

std::shared_ptr<BrowserEventHandler> BrowserEventHandler::CreateAndRegister(Action onAction, std::int32_t sessionId,
                                                                            BrowserEventType reactionEventMask) {
    auto handler = std::make_shared<BrowserEventHandler>(std::move(onAction), sessionId, reactionEventMask);
    EventPipe::Register<BrowserEvent>(handler.get());
    // This deliberate ownership cycle lets the caller discard the returned pointer; Unregister
    // breaks it.
    handler->_self = handler;
    return handler;
}

void BrowserEventHandler::Unregister() {
    // Also when the owner registered it with the bus itself.
    EventPipe::Unregister<BrowserEvent>(this);
    // Last: this may be the handler's last owner.
    std::shared_ptr<BrowserEventHandler> self = std::move(_self);
}

void BrowserEventHandler::OnEvent(BrowserEvent message) {
    if ((_reactionEventMask & message.Type) == BrowserEventType::None) return;
    switch (message.Type) {
        case BrowserEventType::PageLoaded:
        case BrowserEventType::OnSessionKilled:
            // Parameter carries the session here: a handler for session 3 ignores PageLoaded of
            // session 7 and stays registered.
            if (message.Parameter != _sessionId) return;
            break;
        case BrowserEventType::SwitchTab:
        case BrowserEventType::OpenNewTab:
        case BrowserEventType::Close:
        case BrowserEventType::CloseAllTabs: break;
        default: return;
    }
    // Kept alive through the action, which may drop the caller's reference.
    std::shared_ptr<BrowserEventHandler> keep = _self;
    if (_onAction) _onAction();
    Unregister();
}

}  // namespace corvalin
