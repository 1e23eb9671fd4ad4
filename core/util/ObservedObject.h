// Holds one value and raises OnValueChanged with the new value when it changes.
//
// Threads: subscribing and unsubscribing are safe from any thread (lock-free); reading and writing
// the value are not locked (the app uses them on the main thread), and the event is raised on the
// writing thread.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/util/LockFreeEvent.h"

namespace corvalin {

// T compares itself with ==; std::optional<U> models a value that may be absent.
template <typename T>
class ObservedObject {
public:
    using Handler = std::function<void(const T&)>;

    explicit ObservedObject(T value) : _value(std::move(value)) {}
    // Subscribes the handler (or each present handler, in order); nothing is raised.
    ObservedObject(T value, Handler initialHandler) : _value(std::move(value)) {
        OnValueChanged.Add(std::move(initialHandler));
    }
    ObservedObject(T value, std::vector<Handler> initialHandlers) : _value(std::move(value)) {
        for (auto& handler : initialHandlers) OnValueChanged.Add(std::move(handler));
    }

    const T& Value() const { return _value; }

    // An equal value (or absent over absent) changes nothing. Otherwise stores the value, then raises
    // OnValueChanged to the handlers subscribed before the store.
    void SetValue(T value) {
        if (_value == value) return;
        auto handlers = OnValueChanged.Snapshot();
        _value = value;
        // Handlers get the value of this write even if one of them writes again.
        if (handlers) LockFreeEvent<const T&>::Invoke(handlers, value);
    }

    LockFreeEvent<const T&> OnValueChanged;

private:
    T _value;
};

}  // namespace corvalin
