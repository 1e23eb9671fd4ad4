// The desktop host's skybox picker: until the main window's settings view opens it, the demo scene
// holds the picker with its page dots 45 degrees to the left of the viewer ("look -53 0", "look -45 0"
// and "look -37 0" rest on its tiles, "look -32.6 -6.7" on the dots' next-page arrow). It is built
// once start-up has attached the main scene and registered the user settings; the settings demo
// prints the skybox the view then shows ("skybox: Night").
//
// The host prints each page a paged list binds ("list SkyboxMenu page 2/3: Night, Sunset, Aurora")
// and the error text a paged list shows. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallSkyboxPickerDemo(DesktopHost& host);

}  // namespace corvalin::host
