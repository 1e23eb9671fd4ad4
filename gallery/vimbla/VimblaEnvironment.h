// Marks the scene environment of the 360 view and its two lists (the object the segments hang under):
// the navigator switches it on for windows whose environment is VimblaViewer. Scene component, main
// thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "ui/navigation/IEnvironment.h"

namespace corvalin {

class VimblaEnvironment : public engine::Component, public IEnvironment {
public:
    corvalin::EnvironmentType EnvironmentType() const override { return EnvironmentType::VimblaViewer; }
};

}  // namespace corvalin
