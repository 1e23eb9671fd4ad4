// The menu of a room's privacy levels in the scene, by name only: it has no fields and does nothing.
// Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"

namespace corvalin {

class PrivacyLevelMenu : public engine::Component {};

}  // namespace corvalin
