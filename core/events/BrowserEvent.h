// Bus message of the web browser: what happened, and the browser session id for the kinds that
// carry one (PageLoaded, OpenNewTab, OnSessionKilled), else 0.
// Any thread: a plain value, copied for each handler.
#pragma once

#include <cstdint>

#include "core/events/BrowserEventType.h"

namespace corvalin {

struct BrowserEvent {
    BrowserEventType Type = BrowserEventType::None;
    std::int32_t Parameter = 0;
};

}  // namespace corvalin
