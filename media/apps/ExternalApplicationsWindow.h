// The list of all installed applications, scene object "ExternalApplicationsWindow". Stands in until
// the applications screens are built: it only counts the openings (the Java application manager it
// is given is not kept). Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace engine::java {
class JavaObject;
}

namespace corvalin {

class ExternalApplicationsWindow : public PlaceholderWindow<EnvironmentType::Skybox> {
public:
    void ShowAllApplications(const engine::java::JavaObject& applicationManager) {
        (void)applicationManager;
        Opened();
    }
};

}  // namespace corvalin
