// A scene component kept for the scenes that carry it; it has no fields and does nothing.
#pragma once

#include "engine/kernel/Component.h"

namespace corvalin {

class HeadEditorEmulator : public engine::Component {};

}  // namespace corvalin
