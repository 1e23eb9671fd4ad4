// The local video folders window, scene object "LocalVideoFoldersWindow". Stands in until the local
// video screens are built; opening it does nothing, as for the real window (its search runs from
// its creation). Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class LocalVideoFoldersWindow : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open() { Opened(); }
};

}  // namespace corvalin
