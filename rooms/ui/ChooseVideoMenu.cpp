/*
 * Asks the catalogue for one page of videos and binds tiles to the reply by index. The client is
 * created on first use, and load numbers keep a slow reply from replacing a newer page. UnbindTile
 * is static because it needs only the tile.
 */
#include "rooms/ui/ChooseVideoMenu.h"

#include <optional>
#include <set>
#include <string>

#include "core/async/AppLog.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

void ChooseVideoMenu::LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    if (!_zoltApi) _zoltApi = std::make_shared<ZoltAPI>();
    const int load = StartLoad();
    engine::Ref<ChooseVideoMenu> self(this);
    _zoltApi->getZolt(
        [self, load, onSuccess](const ZoltAPI::Items& videos, int pageCount) {
            if (!self || !self->IsLatestLoad(load)) return;
            // Replaces the whole page, so ids bound before now refer to other videos.
            self->_videos = videos;
            self->SetTotalPages(pageCount);
            if (onSuccess) onSuccess();
        },
        [self, load, onFailure](const std::string& error) {
            // A stale failure is still logged, but it is not reported to the list.
            AppLog::e(TAG, engine::Clip(error));
            if (self && self->IsLatestLoad(load) && onFailure) onFailure(error);
        },
        page, PerPage(), SORT, FILTER, std::nullopt);
}

bool ChooseVideoMenu::CheckBoundaries(int id) const { return id >= 0 && id < static_cast<int>(_videos.size()); }

void ChooseVideoMenu::Bind(VideoElementButton* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    // A null entry leaves the tile as it was.
    if (const auto& video = _videos[static_cast<std::size_t>(id)]) item->Init(*video);
}

void ChooseVideoMenu::UnbindTile(VideoElementButton* item) {
    if (!item) return;
    item->Unbind();
    item->OnButtonClick.RemoveAllListeners();
}

}  // namespace corvalin
