// The desktop host's navigator: once start-up has attached the main scene, the window root with
// the app's windows and environments (unless the main scene has it already) and the bottom-button
// assets are built under it, the
// navigator is made, registered and given the window root, it hears the input pass's buttons (the
// platform's back key arrives as the close button) and the main window is opened. For the demo the
// profile window gets a bottom row with Back under it (the main window has its own row, whose
// Profile opens the profile window).
//
// The host prints every window opened, closed, shown and hidden, the stack depth, the environment,
// the bottom buttons clicked and ApplicationQuit when it is posted. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallNavigationDemo(DesktopHost& host);

}  // namespace corvalin::host
