// The desktop host's view of the player's control panel: prints "panel shown" / "panel hidden" as
// the panel's controls appear and go, "volume 0.6" when the phone's media volume changes while a
// video is open, and "quality: 640x360" when the quality window switches the stream. Main thread
// only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallPlayerPanelDemo(DesktopHost& host);
// The script's "panel" commands: clicks a control of the open player's panel or of its mode and
// quality windows ("seek" releases the seek bar at `share` of its length), printing what it did.
void RunPlayerPanelCommand(DesktopHost& host, const std::string& control, double share);

}  // namespace corvalin::host
