// The scene's marker of where tooltips are shown; it has no behaviour of its own. Scene component,
// main thread only.
#pragma once

#include "core/di/InjectedBehaviour.h"

namespace corvalin {

class Tooltip : public InjectedBehaviour {
public:
    Tooltip() = default;
    Tooltip(const Tooltip& other) = default;
};

}  // namespace corvalin
