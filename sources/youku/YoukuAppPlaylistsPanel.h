// A Youku playlists window (scene objects "YoukuAppsPlaylists360" and "YoukuAppsPlaylists3D").
// Stands in until the video-source screens are built; opening it does nothing, as for the real
// panel. Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class YoukuAppPlaylistsPanel : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open() { Opened(); }
};

}  // namespace corvalin
