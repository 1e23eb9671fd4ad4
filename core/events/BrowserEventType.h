// Kinds of browser events, as bit flags: a message carries exactly one, a handler's mask may hold
// several. Any thread: a plain value.
#pragma once

#include <cstdint>

namespace corvalin {

enum class BrowserEventType : std::int32_t {
    None = 0,
    PageLoaded = 1,
    SwitchTab = 2,
    OpenNewTab = 4,
    Close = 8,
    CloseAllTabs = 16,
    BackArrow = 32,
    ForwardArrow = 64,
    OnSessionKilled = 128,
    All = 255,
};

constexpr BrowserEventType operator|(BrowserEventType a, BrowserEventType b) {
    return static_cast<BrowserEventType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr BrowserEventType operator&(BrowserEventType a, BrowserEventType b) {
    return static_cast<BrowserEventType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

}  // namespace corvalin
