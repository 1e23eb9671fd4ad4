// The photo-sharing service's post list on the host, until the home launcher opens it: the script
// command "vimbla" opens the list ("vimbla next" and "vimbla prev" turn its pages, "vimbla open N"
// clicks its N-th entry), and a watcher prints each page as it shows ("VimblaWindow 1/3: Alpine
// lake | Old town | ..."), the error text of a failed page and the port the viewer opened.
// Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallVimblaDemo(DesktopHost& host);
// `action` is list, next, prev or open; `entry` counts from 1 (open only).
void RunVimblaCommand(DesktopHost& host, const std::string& action, int entry);

}  // namespace corvalin::host
