#include "sources/youku/YoukuAppPlaylistsPanel.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "sources/common/VideoSourceSettings.h"
#include "sources/youtube/YoutubeAppPlaylistsPanel.h"

namespace corvalin {

YoukuAppPlaylistsPanel::YoukuAppPlaylistsPanel(const SceneValues& values)
    : YoukuGridWindow(values, PER_PAGE), _appKind(values.appKind), _youkuApiBridge(values.youkuApiBridge) {}

void YoukuAppPlaylistsPanel::RefreshPlaylists(int page) {
    InitPool();
    if (!_youkuApiBridge) _youkuApiBridge = gameObject()->GetComponent<YoukuApiBridge>();
    RemoveActiveItems();
    if (!_youkuApiBridge) {
        AppLog::e(TAG, "Failed to load playlists");
        SetLoadingShown(false);
        return;
    }
    engine::Ref<YoukuAppPlaylistsPanel> self(this);
    PlaylistRequestParams params;
    params.userId = VideoSourceSettings::YoukuUserId;
    params.count = COUNT;
    params.videoType = _appKind == YoukuAppKind::YoukuApp3D ? 1 : 2;
    _youkuApiBridge->RequestPlaylists(params, [self, page](const RequestResult<RemoteVideoItemDescription>& result) {
        if (!self) return;
        switch (result.status()) {
            case RequestStatus::Loading: return;
            case RequestStatus::Complete: self->ShowList(result.resultList() ? *result.resultList() : Items{}, page); return;
            case RequestStatus::Failed:
                AppLog::e(TAG, "Failed to load playlists");
                self->SetLoadingShown(false);
                return;
        }
        throw engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter 'status')");
    });
}

void YoukuAppPlaylistsPanel::NavigateAppsToPlaylist(YoukuAppKind appKind, const RemoteVideoItemDescription& playlist) {
    if (!_navigation) return;
    const std::string title = YoutubeAppPlaylistsPanel::PlaylistTitle(playlist.title);
    switch (appKind) {
        case YoukuAppKind::YoukuApp3D: _navigation->OpenYoukuAppsVideoList3D(playlist.id, "", title); break;
        case YoukuAppKind::YoukuApp360: _navigation->OpenYoukuAppsVideoList360(playlist.id, "", title); break;
        case YoukuAppKind::YoukuApp: break;
    }
}

void YoukuAppPlaylistsPanel::AddTile(VideoElementButton& tile, const std::shared_ptr<RemoteVideoItemDescription>& entry) {
    engine::Ref<YoukuAppPlaylistsPanel> self(this);
    tile.OnButtonClick.AddListener([self, entry] {
        if (self) self->NavigateAppsToPlaylist(self->_appKind, *entry);
    });
}

}  // namespace corvalin
