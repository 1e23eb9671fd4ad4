// A YouTube playlist grid (scene objects "YoutubeAppsPlaylists360", "YoutubeAppsPlaylists3D" and
// "YoutubeAppsPlaylistsEditorsChoice", one per kind): the playlists of the kind's channel (a
// content setting, VideoSourceSettings) 16 a page. Every page load asks for the playlists again
// (up to 100) and shows that page's part; a failure shows "Failed to load playlists" and the next
// page load asks again. A tile opens the video grid of the same kind on its playlist, titled by
// PlaylistTitle. The bridge is on the window's own object. Scene component, main thread only.
#pragma once

#include <string>

#include "engine/kernel/Object.h"
#include "sources/home/SourceGridWindow.h"
#include "sources/youtube/YoutubeAPIBridge.h"
#include "sources/youtube/YoutubeAppKind.h"

namespace corvalin {

class YoutubeAppPlaylistsPanel : public SourceGridWindow {
public:
    static constexpr int COUNT = 100;
    static constexpr const char* FAILED = "Failed to load playlists";

    struct SceneValues : SourceGridWindow::SceneValues {
        YoutubeAPIBridge* apiBridge = nullptr;  // none: the bridge on the window's object
        YoutubeAppKind appKind = YoutubeAppKind::YoutubeApp360;
    };

    YoutubeAppPlaylistsPanel() : YoutubeAppPlaylistsPanel(SceneValues{}) {}
    explicit YoutubeAppPlaylistsPanel(const SceneValues& values);

    int PerPage() const override { return 16; }
    void Open() {}

    // The channel behind a kind ("" for YoutubeApp, which has none).
    static std::string ChannelId(YoutubeAppKind kind);
    // A playlist's title as its video grid shows it: every "360 " removed, then every "3D ", then
    // the first letter upper-cased ("360 Nature 3D Walks" gives "Nature Walks"); a title left empty
    // stays empty.
    static std::string PlaylistTitle(const std::string& title);
    // Opens the video grid of `appKind` on the playlist; YoutubeApp opens nothing.
    void NavigateAppsToPlaylist(YoutubeAppKind appKind, const RemoteVideoItemDescription& playlist);

    YoutubeAppKind appKind() const { return _appKind; }

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    void Bind(VideoElementButton* item, int id) override;

private:
    engine::Ref<YoutubeAPIBridge> _apiBridge;
    YoutubeAppKind _appKind;
};

}  // namespace corvalin
