// The desktop host's local videos: the phone's Pictures/ and Movies/ are folders of the media
// folder (--media-dir; the data folder's "media" without it), and the host prints what the video
// windows show: each page bound ("LocalVideoFoldersWindow 1/1: Camera (2 videos) | trips (1
// videos)"), each tile's thumbnail when it lands and each file's metadata when it arrives.
//
// The home launcher that opens the videos window is not there yet; the script's "videos" command
// stands in for it: "videos" opens the folders window, "videos folder N" and "videos file N" click
// the N-th tile of the page shown, "videos back" is a window's Back button (the phone's back key
// is the app's close button). Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

class DesktopHost;

void InstallLocalVideoDemo(DesktopHost& host, const std::string& mediaDir);
// One "videos ..." line of the script (the words after "videos").
void RunLocalVideoCommand(DesktopHost& host, const std::string& arguments);

}  // namespace corvalin::host
