// The 360 view on the host: prints the slide shown ("360 view: Old town, slide 1/3, 8x4 tiles, 2
// links, 3 points"), each tile as it lands, the comment points' popups as they open and close, and
// the comments window's rows; the script's "vimbla link N", "vimbla point N" and "vimbla expand"
// click a link, rest the gaze on a comment point and click the open popup's expand button.
// Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallVimbla360Demo(DesktopHost& host);
// `action` is link, point or expand; `entry` counts from 1 (link and point).
void RunVimbla360Command(DesktopHost& host, const std::string& action, int entry);

}  // namespace corvalin::host
