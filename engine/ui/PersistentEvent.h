// The widget library's event: listeners set up with the scene (persistent) and listeners added by
// code at run time. Invoking calls the persistent ones, then the run-time ones, each in the order
// added, over a snapshot (see engine::Event). RemoveAllListeners removes only the run-time
// listeners, as the scene's wiring stays; code that takes a widget's click over entirely (a tab
// strip, a button made from a template) clears both kinds with RemoveAllListenersAndPersistent. A
// copy (a widget copied by Instantiate) keeps the persistent listeners and none of the run-time
// ones. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
    PersistentEvent(PersistentEvent&&) noexcept = default;
    PersistentEvent& operator=(PersistentEvent&&) noexcept = default;

    EventToken AddListener(Listener listener) { return _runtime.Add(std::move(listener)); }
    // An unknown token is ignored.
    void RemoveListener(EventToken token) { _runtime.Remove(token); }
    void RemoveAllListeners() { _runtime.RemoveAll(); }
    // Also drops the scene's wiring of this event (copies made earlier keep theirs).
    void RemoveAllListenersAndPersistent() {
        _persistent.reset();
        _runtime.RemoveAll();
    }
    std::size_t listenerCount() const { return _runtime.Count(); }

    // Wiring made by a scene builder; it cannot be removed.
    void AddPersistentListener(Listener listener) {
        auto next = std::make_shared<List>(_persistent ? *_persistent : List{});
        next->push_back(std::move(listener));
        _persistent = std::move(next);
    }
    std::size_t GetPersistentEventCount() const { return _persistent ? _persistent->size() : 0; }

    void Invoke(Args... args) const {
        if (std::shared_ptr<const List> snapshot = _persistent) {
            for (const Listener& listener : *snapshot) listener(args...);
        }
        _runtime.Invoke(args...);
    }

private:
    using List = std::vector<Listener>;
    std::shared_ptr<const List> _persistent;  // shared by copies; replaced, never changed, on add
    Event<Args...> _runtime;
};

// A button's click: listeners without arguments.
using ButtonClickedEvent = PersistentEvent<>;

}  // namespace engine::ui
