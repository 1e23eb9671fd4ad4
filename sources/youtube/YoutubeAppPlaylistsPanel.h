// A YouTube playlists window (scene objects "YoutubeAppsPlaylists360", "YoutubeAppsPlaylists3D"
// and "YoutubeAppsPlaylistsEditorsChoice"). Stands in until the video-source screens are built;
// opening it does nothing, as for the real panel. Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class YoutubeAppPlaylistsPanel : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open() { Opened(); }
};

}  // namespace corvalin
