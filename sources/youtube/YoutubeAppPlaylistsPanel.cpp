/*
 * Fills a tile grid with the playlists of one channel and leads from a tile to the video grid of
 * the same kind. LoadPage derives the channel and the video type from the kind and gives the
 * bridge a handler that passes the result to TakeResult; Bind gives a tile a callback that ends in
 * NavigateAppsToPlaylist. Both callbacks hold a Ref to the window and test it before use, because
 * they run later, when the window may be gone.
 */
#include "sources/youtube/YoutubeAppPlaylistsPanel.h"

#include <cctype>

#include "engine/kernel/GameObject.h"
#include "sources/common/VideoSourceSettings.h"

namespace corvalin {

YoutubeAppPlaylistsPanel::YoutubeAppPlaylistsPanel(const SceneValues& values)
    : SourceGridWindow(values), _apiBridge(values.apiBridge), _appKind(values.appKind) {}

std::string YoutubeAppPlaylistsPanel::ChannelId(YoutubeAppKind kind) {
    switch (kind) {
        case YoutubeAppKind::YoutubeApp360: return VideoSourceSettings::YoutubeChannel360;
        case YoutubeAppKind::YoutubeApp3D: return VideoSourceSettings::YoutubeChannel3D;
        case YoutubeAppKind::YoutubeEditorsChoice: return VideoSourceSettings::YoutubeChannelEditorsChoice;
        case YoutubeAppKind::YoutubeApp: break;
    }
    return "";
}

namespace {

std::string RemoveAll(std::string text, const std::string& part) {
    // The search resumes at the cut, so a match formed across it stays: taking "3D " out of "33D D
    // " leaves "3D ". `part` must not be empty, since an empty one is found everywhere, erases
    // nothing and the loop would not end.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

std::string YoutubeAppPlaylistsPanel::PlaylistTitle(const std::string& title) {
    std::string cleaned = RemoveAll(RemoveAll(title, "360 "), "3D ");
    // The cast keeps bytes above 127, as in UTF-8 titles, from reaching toupper as negative
    // values, which is undefined.
    if (!cleaned.empty()) cleaned[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cleaned[0])));
    return cleaned;
}

void YoutubeAppPlaylistsPanel::NavigateAppsToPlaylist(YoutubeAppKind appKind, const RemoteVideoItemDescription& playlist) {
    if (!_navigation) return;
    const std::string title = PlaylistTitle(playlist.title);
    switch (appKind) {
        case YoutubeAppKind::YoutubeEditorsChoice:
            _navigation->OpenYoutubeAppsVideoListEditorChoice(playlist.id, "", title);
            break;
        case YoutubeAppKind::YoutubeApp3D: _navigation->OpenYoutubeAppsVideoList3D(playlist.id, "", title); break;
        case YoutubeAppKind::YoutubeApp360: _navigation->OpenYoutubeAppsVideoList360(playlist.id, "", title); break;
        case YoutubeAppKind::YoutubeApp: break;
    }
}

void YoutubeAppPlaylistsPanel::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    // While no bridge has been found, each page load looks for it again.
    if (!_apiBridge) _apiBridge = gameObject()->GetComponent<YoutubeAPIBridge>();
    engine::Ref<YoutubeAppPlaylistsPanel> self(this);
    auto handler = [self, onSuccess, onFailure](const ItemsResult& result) {
        if (self) self->TakeResult(result, FAILED, onSuccess, onFailure);
    };
    // A missing bridge goes through the same handler as a failed request, so the grid gets its
    // answer either way.
    if (!_apiBridge) return handler(ItemsResult::Failed());
    PlaylistRequestParams params;
    params.count = COUNT;
    params.userId = ChannelId(_appKind);
    params.videoType = _appKind == YoutubeAppKind::YoutubeApp3D ? 1 : 2;
    _apiBridge->RequestPlaylists(params, handler);
}

void YoutubeAppPlaylistsPanel::Bind(VideoElementButton* item, int id) {
    engine::Ref<YoutubeAppPlaylistsPanel> self(this);
    BindTile(item, id, [self](const std::shared_ptr<RemoteVideoItemDescription>& playlist) {
        if (self) self->NavigateAppsToPlaylist(self->_appKind, *playlist);
    });
}

}  // namespace corvalin
