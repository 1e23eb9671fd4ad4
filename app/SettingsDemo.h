// The desktop host's settings and placement demo. Once start-up has registered the user settings,
// the host hands them the reticle's dwell click, which they then drive (the settings panel, in the
// home window's settings view, has the dwell-click switch).
//
// The host prints "skybox: TITLE" when the skybox material's picture changes, "skybox brightness B
// saturation S" when either offset on it changes, "settings saved: TEXT" with the settings file's
// text each time it is written, "recenter button shown" / "recenter button hidden" as the recenter
// control's button appears and goes, and "recentered" when head tracking was recentered.
// Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallSettingsDemo(DesktopHost& host);

}  // namespace corvalin::host
