// The desktop host's skybox picker: until the main window's settings view opens it, the demo scene
// holds the picker with its page dots in front of the viewer, above the main window ("look 0 22"
// rests on its middle tile, "look 12.4 15.3" on the dots' next-page arrow). It is built once start-up
// has attached the main scene; install it before the navigation demo (see EnsureUserSettings).
//
// The host prints each page a paged list binds ("list SkyboxMenu page 2/3: Night, Sunset, Aurora"),
// the error text a paged list shows, and the skybox the skybox view shows ("skybox: Night") once its
// picture is prepared. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallSkyboxPickerDemo(DesktopHost& host);

}  // namespace corvalin::host
