// The room's members menu of the scene, by name only: it has no fields and does nothing.
// Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"

namespace corvalin {

class MembersMenu : public engine::Component {};

}  // namespace corvalin
