// The Vimeo video-list window, scene object "VimeoApp". Stands in until the video-source screens are
// built: it keeps the keyword filter of the last opening with one. Main thread only.
#pragma once

#include <string>

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class VimeoAppPanel : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open(const std::string& keywordsFilter) {
        Opened();
        _keywordsFilter = keywordsFilter;
    }
    void Open() { Opened(); }

    const std::string& keywordsFilter() const { return _keywordsFilter; }

private:
    std::string _keywordsFilter;
};

}  // namespace corvalin
