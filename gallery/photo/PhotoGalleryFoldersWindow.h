// The photo folders window, scene object "PhotoFoldersWindow". Stands in until the photo gallery is
// built; opening it does nothing, as for the real window (it asks for data on its first page). Main
// thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class PhotoGalleryFoldersWindow : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open() { Opened(); }
};

}  // namespace corvalin
