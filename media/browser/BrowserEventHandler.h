// A one-shot listener of browser events on the event bus: it runs its action at most once, for the
// first event its mask admits (PageLoaded and OnSessionKilled only for its own session; BackArrow
// and ForwardArrow never), and then unregisters itself. A handler made by CreateAndRegister keeps
// itself alive while it is registered; one whose event never comes stays registered until
// Unregister. Main thread only, as the bus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/BrowserEvent.h"
#include "core/events/IEventHandler.h"

namespace corvalin {

class BrowserEventHandler final : public IEventHandler<BrowserEvent>,
                                  public std::enable_shared_from_this<BrowserEventHandler> {
public:
    using Action = std::function<void()>;

    // Not registered: the caller registers it with EventPipe; it unregisters itself once fired.
    explicit BrowserEventHandler(Action onAction = {}, std::int32_t sessionId = -1,
                                 BrowserEventType reactionEventMask = BrowserEventType::All);
    ~BrowserEventHandler() override;

    static std::shared_ptr<BrowserEventHandler> CreateAndRegister(Action onAction, std::int32_t sessionId = -1,
                                                                  BrowserEventType reactionEventMask = BrowserEventType::All);

    void OnEvent(BrowserEvent message) override;
    // Leaves the bus (and lets go of a self-kept handler); nothing when not registered.
    void Unregister();

private:

    Action _onAction;
    std::int32_t _sessionId;
    BrowserEventType _reactionEventMask;
    std::shared_ptr<BrowserEventHandler> _self;  // set while registered by CreateAndRegister
};

}  // namespace corvalin
