// A Youku video-list window (scene objects "YoukuApps2D", "YoukuAppsVideoList3D" and
// "YoukuAppsVideoList360", each with its own state). Stands in until the video-source screens are
// built: it keeps the list it was opened on (playlist id, keyword filter, title); the form without
// arguments keeps nothing. Main thread only.
#pragma once

#include <string>

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class YoukuAppPanel : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open(const std::string& playlistId, const std::string& keywordsFilter, const std::string& title) {
        Opened();
        _playlistId = playlistId;
        _keywordsFilter = keywordsFilter;
        _title = title;
    }
    void Open() { Opened(); }

    const std::string& playlistId() const { return _playlistId; }
    const std::string& keywordsFilter() const { return _keywordsFilter; }
    const std::string& title() const { return _title; }

private:
    std::string _playlistId;
    std::string _keywordsFilter;
    std::string _title;
};

}  // namespace corvalin
