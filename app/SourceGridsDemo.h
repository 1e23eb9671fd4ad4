// The desktop host's online source grids (the YouTube, Vimeo and Youku video and playlist windows;
// sources/home/SourceGridsScene.h gives their gaze angles). Each page a grid shows is printed with
// its tiles' titles, under the window's name: "YoutubeAppsPlaylists360 page 1/2: 360 Nature 3D
// Walks, ..."; a video grid's title and keyword come first when they change ("YoutubeAppsVideoList360
// title: Nature Walks"); the loading text when it appears ("YoukuAppsVideoList3D loading...") and a
// grid's error text ("VimeoApp error: Nothing to show"). Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallSourceGridsDemo(DesktopHost& host);

}  // namespace corvalin::host
