// A scene component that marks one scene environment (skybox, video spheres, photo viewer, 360-photo
// viewer); the navigator activates the object of the environment whose type the shown window needs
// and deactivates the previous one. Main thread only.
#pragma once

#include "ui/navigation/EnvironmentType.h"

namespace corvalin {

class IEnvironment {
public:
    virtual ~IEnvironment() = default;
    virtual corvalin::EnvironmentType EnvironmentType() const = 0;
};

}  // namespace corvalin
