// Implemented by components that handle animation events: an animator calls every component on its
// object that implements it, with the event's function name. Return true when the name was handled.
// Main thread only.
#pragma once

#include <string>

namespace engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const std::string& functionName) = 0;
};

}  // namespace engine
