// The home window, scene object "MainWindow": the first window opened and the bottom of the window
// stack for the rest of the run. Stands in for the main window until its content (remote-switched
// controls, bottom panel, modal prompt, tutorial) is built: Open activates the window's own object,
// as the real one does, and nothing else. Main thread only.
#pragma once

#include "engine/kernel/GameObject.h"
#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class MainWindow : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open() {
        Opened();
        gameObject()->SetActive(true);
    }
};

}  // namespace corvalin
