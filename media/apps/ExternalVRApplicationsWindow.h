// The list of the user's VR applications, scene object "ExternalVRApplicationsWindow". Stands in
// until the applications screens are built; opening it does nothing, as for the real window (it
// loads its list when shown). Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class ExternalVRApplicationsWindow : public PlaceholderWindow<EnvironmentType::Skybox> {
public:
    void Open() { Opened(); }
};

}  // namespace corvalin
