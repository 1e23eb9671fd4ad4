// The 360 view's sphere, the second component that marks its scene environment (either one switches
// the same object). Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "ui/navigation/IEnvironment.h"

namespace corvalin {

class VimblaViewer : public engine::Component, public IEnvironment {
public:
    corvalin::EnvironmentType EnvironmentType() const override { return EnvironmentType::VimblaViewer; }
};

}  // namespace corvalin
