// The app's side of the web engine's session reports; GeckoSessionListenerWrapperProxy delivers
// them on the main thread.
#pragma once

#include <cstdint>

namespace corvalin {

class IGeckoSessionListenerWrapperProxy {
public:
    virtual ~IGeckoSessionListenerWrapperProxy() = default;

    // The engine now displays this session.
    virtual void OnActiveSessionIdChanged(std::int32_t sessionId) = 0;
    // The engine has ended this session (after a kill was asked).
    virtual void OnSessionKilled(std::int32_t sessionId) = 0;
};

}  // namespace corvalin
