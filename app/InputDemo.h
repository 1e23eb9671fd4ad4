// The desktop host's input demo (the gaze reticle and the input pass are the main scene's): two
// buttons in front of the viewer ("ButtonLeft" 20 degrees to the left, "ButtonRight" 20 degrees to
// the right, 12 units away). The host prints focus, hover and click of named objects and the dwell
// ring's fill at its quarter marks. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallInputDemo(DesktopHost& host);

}  // namespace corvalin::host
