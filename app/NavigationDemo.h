// The desktop host's navigator demo: once start-up has made the navigator, registered the windows
// and given it the input's buttons, the host adds the platform's back key (as the close button) to
// the input.
//
// The host prints every window opened, closed, shown and hidden, the stack depth, the environment,
// the bottom buttons clicked and ApplicationQuit when it is posted. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallNavigationDemo(DesktopHost& host);

}  // namespace corvalin::host
