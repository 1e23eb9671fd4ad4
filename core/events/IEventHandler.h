// Subscriber of the event bus for one message type. A class that handles several types derives from
// IEventHandler<T> once per type. Main thread only, as the bus.
#pragma once

namespace corvalin {

template <typename T>
class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    // Gets its own copy of the posted message.
    virtual void OnEvent(T message) = 0;
};

}  // namespace corvalin
