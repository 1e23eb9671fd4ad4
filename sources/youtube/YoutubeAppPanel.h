// A YouTube video grid (scene objects "YoutubeApps2D", "YoutubeAppsVideoList360",
// "YoutubeAppsVideoList3D" and "YoutubeAppsVideoListEditorChoice", one per YoutubeAppKind): up to
// 100 videos asked for at once and paged through 9 a page. What it asks for, by kind and keyword:
//   YoutubeApp, no keyword        the maker's trending flat YouTube videos (composite list)
//   YoutubeApp, keyword           the Data API search through YoutubeRequests
//   other kinds, no keyword       the videos of PlaylistId through the YouTube bridge
//   other kinds, keyword          the composite list (type by kind, tag "360")
// The list is asked for on the first page load, after a new playlist id (which also starts again at
// page 0) and after every keyword change; other page loads page through the list held. A failed
// request shows its text in the grid and the next page load asks again. A tile plays its video,
// whose projection the window sets by kind: panoramic for 360; Mono becomes HorizontalStereo and
// flat for 3D; flat for the others.
//
// The bridge and the request component are on the window's own object (the scene adds them before
// the window). Scene component, main thread only.
#pragma once

#include <string>

#include "engine/kernel/Object.h"
#include "sources/home/SourceVideoGrid.h"
#include "sources/youtube/YoutubeAPIBridge.h"
#include "sources/youtube/YoutubeAppKind.h"
#include "sources/youtube/YoutubeRequests.h"

namespace corvalin {

class YoutubeAppPanel : public SourceVideoGrid {
public:
    static constexpr const char* TAG = "YoutubeAppPanel";
    static constexpr int COUNT = 100;
    static constexpr const char* FIELDS = "icon, title, metaTags";
    static constexpr const char* SORT = "-score";
    static constexpr const char* FILTER = "source:youtube";
    static constexpr const char* TRENDING_FAILED = "Failed to load videos for trending";
    static constexpr const char* KEYWORD_FAILED = "Failed to load videos by keyword ";
    static constexpr const char* PLAYLIST_FAILED = "Failed to load videos for playlist ";

    struct SceneValues : SourceVideoGrid::SceneValues {
        YoutubeAPIBridge* apiBridge = nullptr;  // none: the bridge on the window's object
        YoutubeRequests* requests = nullptr;    // none: the request component on the window's object
        YoutubeAppKind appKind = YoutubeAppKind::YoutubeApp;
    };

    YoutubeAppPanel() : YoutubeAppPanel(SceneValues{}) {}
    explicit YoutubeAppPanel(const SceneValues& values);

    void Open(const std::string& playlistId, const std::string& keywordsFilter, const std::string& title);
    // Keeps the list and the page.
    void Open() { InitIfNotAlready(); }
    void SetTitle(const std::string& title) { _search.SetTitle(title); }

    YoutubeAppKind appKind() const { return _appKind; }
    const std::string& playlistId() const { return PlaylistId; }
    const std::string& title() const { return _search.title(); }

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    void Bind(VideoElementButton* item, int id) override;

private:
    void RequestVideosForTrending(const PageLoaded& onSuccess, const PageFailed& onFailure);
    void RequestVideosByKeyword(const PageLoaded& onSuccess, const PageFailed& onFailure);
    void RequestVideosByPlaylist(const std::string& playlistId, const PageLoaded& onSuccess, const PageFailed& onFailure);
    void RequestFlatByKeyword(const std::string& keyword, const PageLoaded& onSuccess, const PageFailed& onFailure);
    // The report handler of a bridge request whose failure shows `failureText`.
    YoutubeAPIBridge::ItemsCallback ResultHandler(std::string failureText, const PageLoaded& onSuccess,
                                                  const PageFailed& onFailure);
    YoutubeAPIBridge* Bridge();

    engine::Ref<YoutubeAPIBridge> _apiBridge;
    engine::Ref<YoutubeRequests> _requests;
    YoutubeAppKind _appKind;
    std::string PlaylistId;
};

}  // namespace corvalin
