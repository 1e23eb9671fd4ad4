// The client of the messaging service's calls, by name only: it holds nothing yet.
// Made with the container's field injection; it marks no fields. Main thread only.
#pragma once

#include "core/di/Injected.h"

namespace corvalin {

class MessagingClient : public Injected {
public:
    MessagingClient() = default;
};

}  // namespace corvalin
