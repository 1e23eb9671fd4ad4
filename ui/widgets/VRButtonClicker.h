// A marker component of the scene without fields or behaviour. Main thread only.
#pragma once

#include "engine/kernel/Component.h"

namespace corvalin {

class VRButtonClicker : public engine::Component {};

}  // namespace corvalin
