// The desktop host's settings and placement demo. Until the main window's settings view opens it,
// the host's scene holds the settings panel (two skybox bars, the viewer-distance bar and the
// dwell-click switch) above straight ahead, built once start-up has registered the user settings;
// the settings then drive the reticle's dwell click.
//
// The host prints "skybox: TITLE" when the skybox material's picture changes, "skybox brightness B
// saturation S" when either offset on it changes, "settings saved: TEXT" with the settings file's
// text each time it is written, "recenter button shown" / "recenter button hidden" as the recenter
// control's button appears and goes, and "recentered" when head tracking was recentered.
// Main thread only.
#pragma once

#include "engine/math/Vector3.h"

namespace corvalin::host {

class DesktopHost;

// Where the settings panel stands, beyond the reticle (the gaze ray starts 8 units out): 10 units
// ahead and 5 above the eyes, at twice its built size. Its brightness bar runs from x -2 (value -1)
// to x 2 (value 1) at that height.
inline const engine::Vector3 SETTINGS_PANEL_POSITION(0, 5, 10);
inline constexpr float SETTINGS_PANEL_SCALE = 2.0f;

void InstallSettingsDemo(DesktopHost& host);

}  // namespace corvalin::host
