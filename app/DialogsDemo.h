// The desktop host's view of the main scene's overlays: it prints "toast: TEXT" when a toast
// message is shown, "warning shown: TEXT" and "warning closed", "popup shown: TEXT" and "popup
// hidden", and "quitting screen: TEXT" when the quitting screen comes up. Polled after every frame;
// main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallDialogsDemo(DesktopHost& host);

}  // namespace corvalin::host
