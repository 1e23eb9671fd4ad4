// The desktop host's home window: the phone has the companion app installed, and the host prints
// what the home window shows once opened ("main window shows: tabs, search, reaction filter; bottom
// row: Settings, Profile, Tutorial"), each click on its bottom row and on its modals' Back rows
// ("bottom button: Settings"), its modals as they open and close ("modal opened: SettingsView",
// "modal closed: MainTutorialView"), each tutorial page as it is shown ("tutorial page 2/3") and
// "companion app opened" each time the prompt opened it.
// Main thread only.
#pragma once

namespace corvalin {
class BottomPanel;
}

namespace corvalin::host {

class DesktopHost;

void InstallMainWindowDemo(DesktopHost& host);

// The script's "companion": stands in for choosing the home launcher's companion-app entry, which
// asks the home window to offer the companion app when the phone has it ("companion app entry
// chosen"; without it "companion app not installed").
void RunCompanionCommand(DesktopHost& host);

// Prints "bottom button: TYPE" for every click on the row's buttons from now on; the host must
// outlive the row.
void PrintBottomButtonClicks(DesktopHost& host, const BottomPanel& panel);

}  // namespace corvalin::host
