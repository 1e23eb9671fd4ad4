// Multicast event, the engine's delegate. Raising calls a snapshot of the handler list taken when the
// raise starts: a handler added during a raise is not called by it, a handler removed during a raise
// is still called by it (the managed runtime's delegate semantics). Handlers run in the order added;
// copying an event does not copy its handlers.
// Main thread only unless the owner documents otherwise; not synchronised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one added handler; 0 is never a valid token.
using EventToken = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy starts with no handlers: subscriptions belong to the object that made them (handlers
    // capture their subscriber), so a copied owner, e.g. a component copied from a template, must
    // not call its original's subscribers.
    Event(const Event&) {}
    Event& operator=(const Event& other) {
        if (this != &other) _handlers.reset();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Handler handler) {
        auto next = std::make_shared<List>(_handlers ? *_handlers : List{});
        EventToken token = ++_lastToken;
        next->push_back({token, std::make_shared<Handler>(std::move(handler))});
        _handlers = std::move(next);
        return token;
    }

    // Removes the handler with this token; an unknown token is ignored.
    void Remove(EventToken token) {
        if (!_handlers) return;
        auto next = std::make_shared<List>();
        next->reserve(_handlers->size());
        for (const auto& entry : *_handlers) {
            if (entry.first != token) next->push_back(entry);
        }
        _handlers = next->empty() ? nullptr : std::move(next);
    }

    void RemoveAll() { _handlers.reset(); }

    bool Empty() const { return !_handlers || _handlers->empty(); }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }

    // Calls every handler of the snapshot. An exception from a handler propagates to the caller and
    // skips the rest, as a managed delegate invocation would.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = _handlers;
        if (!snapshot) return;
        for (const auto& entry : *snapshot) {
            (*entry.second)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    using List = std::vector<std::pair<EventToken, std::shared_ptr<Handler>>>;
    std::shared_ptr<const List> _handlers;
    EventToken _lastToken = 0;
};

}  // namespace engine
