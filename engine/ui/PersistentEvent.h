// The widget library's event: listeners set up with the scene (persistent) and listeners added by
// code at run time. Invoking calls the persistent ones, then the run-time ones, each in the order
// added, over a snapshot (see engine::Event). RemoveAllListeners removes only the run-time
// listeners, as the scene's wiring stays. A copy (a widget copied by Instantiate) keeps the
// persistent listeners and none of the run-time ones. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/kernel/Event.h"

namespace engine::ui {

template <typename... Args>
class PersistentEvent {
public:
    using Listener = std::function<void(Args...)>;

    PersistentEvent() = default;
    PersistentEvent(const PersistentEvent& other) : _persistent(other._persistent) {}
    PersistentEvent& operator=(const PersistentEvent& other) {
        _persistent = other._persistent;
        _runtime.RemoveAll();
        return *this;
    }

    EventToken AddListener(Listener listener) { return _runtime.Add(std::move(listener)); }
    // An unknown token is ignored.
    void RemoveListener(EventToken token) { _runtime.Remove(token); }
    void RemoveAllListeners() { _runtime.RemoveAll(); }
    std::size_t listenerCount() const { return _runtime.Count(); }

    // Wiring made by a scene builder.
    EventToken AddPersistentListener(Listener listener) { return _persistent.Add(std::move(listener)); }
    std::size_t GetPersistentEventCount() const { return _persistent.Count(); }

    void Invoke(Args... args) const {
        _persistent.Invoke(args...);
        _runtime.Invoke(args...);
    }

private:
    Event<Args...> _persistent;
    Event<Args...> _runtime;
};

// A button's click: listeners without arguments.
using ButtonClickedEvent = PersistentEvent<>;

}  // namespace engine::ui
