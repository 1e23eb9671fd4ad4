// The main scene "Main" (path "Scenes/Main") of the desktop host, loaded beside the platform scene
// by start-up: the main camera, the window root, the recenter control, the input component with the
// gaze reticle, the bottom-button assets, the main scene's start-up component (given every view
// start-up takes the presenters from) and the shared overlays (toast, warning dialog, quitting
// screen, flip popup). It grows with the windows and input components. Main thread only.
#pragma once

namespace corvalin::host {

void RegisterMainScene();

}  // namespace corvalin::host
