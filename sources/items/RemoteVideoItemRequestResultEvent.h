// A multicast event carrying a bridge's report of online items; declared for wiring in the scene,
// raised by no operation. Main thread.
#pragma once

#include "engine/kernel/Event.h"
#include "sources/common/RequestResult.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

using RemoteVideoItemRequestResultEvent = engine::Event<const RequestResult<RemoteVideoItemDescription>&>;

}  // namespace corvalin
