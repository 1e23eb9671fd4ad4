// The desktop host's skybox picker, in the home window's settings view with its page dots 45
// degrees to the left of the viewer (ui/scenes/MainWindowBuilder.h gives the gaze angles). Its
// first page loads when the settings view first opens; the settings demo prints the skybox the view
// then shows ("skybox: Night").
//
// The host prints each page a paged list binds ("list SkyboxMenu page 2/3: Night, Sunset, Aurora")
// and the error text a paged list shows. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallSkyboxPickerDemo(DesktopHost& host);

}  // namespace corvalin::host
