// A Youku playlist grid (scene objects "YoukuAppsPlaylists360" and "YoukuAppsPlaylists3D"): the
// playlists of the Youku user of the content settings (VideoSourceSettings::YoukuUserId) whose
// titles start with the kind's prefix, 16 tiles a page on the Youku grids' own pool and page dots
// (see YoukuGridWindow). Every page the dots report asks for the playlists again (up to 100); a
// failure is logged and hides the loading text. A tile opens the Youku video grid of the same kind
// on its playlist, titled as the YouTube playlist grids title theirs. The bridge is on the window's
// own object. Scene component, main thread only.
#pragma once

#include "engine/kernel/Object.h"
#include "sources/youku/YoukuApiBridge.h"
#include "sources/youku/YoukuAppKind.h"
#include "sources/youku/YoukuGridWindow.h"

namespace corvalin {

class YoukuAppPlaylistsPanel : public YoukuGridWindow {
public:
    static constexpr const char* TAG = "YoukuAppPlaylistsPanel";
    static constexpr int PER_PAGE = 16;
    static constexpr int COUNT = 100;

    struct SceneValues : YoukuGridWindow::SceneValues {
        YoukuAppKind appKind = YoukuAppKind::YoukuApp360;
        YoukuApiBridge* youkuApiBridge = nullptr;  // none: the bridge on the window's object
    };

    YoukuAppPlaylistsPanel() : YoukuAppPlaylistsPanel(SceneValues{}) {}
    explicit YoukuAppPlaylistsPanel(const SceneValues& values);

    void Open() {}

    // The page entry, wired to the page dots' page-changed event.
    void RefreshPlaylists(int page);
    // Opens the video grid of `appKind` on the playlist; YoukuApp opens nothing.
    void NavigateAppsToPlaylist(YoukuAppKind appKind, const RemoteVideoItemDescription& playlist);

    YoukuAppKind appKind() const { return _appKind; }

protected:
    void AddTile(VideoElementButton& tile, const std::shared_ptr<RemoteVideoItemDescription>& entry) override;

private:
    YoukuAppKind _appKind;
    engine::Ref<YoukuApiBridge> _youkuApiBridge;
};

}  // namespace corvalin
