// The Vimeo video grid, scene object "VimeoApp": up to 100 videos from the Vimeo bridge's list
// script (no keyword) or its 360 search (a keyword), paged through 9 a page. The list is asked for
// on the first page load and after every keyword change; other page loads page through the list
// held. A keyword search that finds nothing shows "Nothing to show" and asks again at the next page
// load; an empty trending list shows an empty grid of 0 pages. Tiles play their video, panoramic
// exactly while a keyword is set (the search asks for 360 videos).
//
// Unlike the YouTube grids, a page load after Show keeps the keyword. The bridge is on the window's
// own object. Scene component, main thread only.
#pragma once

#include <string>

#include "engine/kernel/Object.h"
#include "sources/home/SourceVideoGrid.h"
#include "sources/vimeo/VimeoApiBridge.h"

namespace corvalin {

class VimeoAppPanel : public SourceVideoGrid {
public:
    static constexpr int COUNT = 100;
    static constexpr const char* TRENDING_FAILED = "Failed to load videos for trending";
    static constexpr const char* KEYWORD_FAILED = "Failed to load videos by keyword ";

    struct SceneValues : SourceVideoGrid::SceneValues {
        VimeoApiBridge* apiBridge = nullptr;  // none: the bridge on the window's object
    };

    VimeoAppPanel() : VimeoAppPanel(SceneValues{}) {}
    explicit VimeoAppPanel(const SceneValues& values);

    void Open(const std::string& keywordsFilter);
    void Open() { InitIfNotAlready(); }

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    void Bind(VideoElementButton* item, int id) override;

private:
    engine::Ref<VimeoApiBridge> _apiBridge;
};

}  // namespace corvalin
