// The desktop host's browser: both start addresses point at the embedded services' pages
// (static/web/start.html), and the host prints what the browser window shows as it changes: the
// tab list ("tabs: [1] Start page http://.../start.html *, [2] ..." with the active tab starred),
// the page title, the address and each page that reached 100 percent. The toasts print through
// the dialogs' lines.
//
// The home launcher that opens the browser is not there yet; the script's "browser" command
// stands in for its entry: "browser" opens the window with the saved tabs, "browser open URL"
// opens an address under the loading plane, "browser link N" touches the N-th link or field of the
// page (rows from the top), "browser newtab" and "browser tab N" press the new-tab button and the
// N-th tab row, "browser back" and "browser forward" the window's arrows. Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallBrowserDemo(DesktopHost& host);
// One "browser ..." line of the script (the words after "browser").
void RunBrowserCommand(DesktopHost& host, const std::string& arguments);

}  // namespace corvalin::host
