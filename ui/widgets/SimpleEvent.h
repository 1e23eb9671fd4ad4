// A named event without arguments, for wiring made with the scene. Main thread only.
#pragma once

#include "engine/ui/PersistentEvent.h"

namespace corvalin {

class SimpleEvent : public engine::ui::PersistentEvent<> {};

}  // namespace corvalin
