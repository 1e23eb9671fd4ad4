// The desktop host's view of the video player's status label: prints "status: TEXT" each time the
// label is given another text (loading, buffering, an error) and "status: hidden" when it is hidden
// after showing one. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallPlayerStatusDemo(DesktopHost& host);

}  // namespace corvalin::host
