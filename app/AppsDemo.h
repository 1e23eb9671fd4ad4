// The desktop host's applications: the phone has seventeen installed applications (six of them
// VR applications, and the companion app) whose icons are written into the phone's files folder
// at start. The host prints each page of the applications windows as it is shown ("vr apps page
// 1/1: Cosmos Drift, Deep Dive, ..."; "all apps page 1/3: Calculator, ..., Cosmos Drift (added),
// ..."), and what the phone records: "app added: PKG" and "app launched: PKG".
//
// The home launcher's entry that opens the VR applications window is not there yet; the script's
// "apps" command stands in for it: "apps" opens the window, "apps open N" clicks the N-th entry of
// the page shown in the window on top, "apps add" is the VR window's Add button, "apps next" and
// "apps prev" turn the pages, "apps back" is a window's Back button. Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallAppsDemo(DesktopHost& host);
// One "apps ..." line of the script (the words after "apps").
void RunAppsCommand(DesktopHost& host, const std::string& arguments);

}  // namespace corvalin::host
