// The room-creation dialog of the scene, by name only: it has no fields and does nothing.
// Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"

namespace corvalin {

class RoomCreationDialogComponent : public engine::Component {};

}  // namespace corvalin
