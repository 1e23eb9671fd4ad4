/*
 * Pages the tiles straight from the queue: a queue change leads to UpdatePage, which recounts and
 * reloads, and Bind then reads each video by its index in the whole queue.
 */
#include "rooms/ui/VideosMenu.h"

#include <cmath>

#include "engine/kernel/Transform.h"
#include "rooms/ui/ChooseVideoMenu.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

void VideosMenu::OnEnable() {
    AbstractPaginatedMenu<VideoElementButton>::OnEnable();
    if (!_videoQueue) return;
    // Kept apart from _videoQueue, which may be replaced while the list shows: OnDisable must
    // remove the token from the queue that issued it.
    _subscribedQueue = _videoQueue;
    engine::Ref<VideosMenu> self(this);
    _queueListener = _subscribedQueue->AddOnQueueChanged([self] {
        if (self) self->UpdatePage();
    });
}

void VideosMenu::OnDisable() {
    if (_subscribedQueue) _subscribedQueue->RemoveOnQueueChanged(_queueListener);
    _subscribedQueue.reset();
    _queueListener = 0;
    AbstractPaginatedMenu<VideoElementButton>::OnDisable();
}

void VideosMenu::UpdatePage() {
    const int count = _videoQueue ? _videoQueue->Count() : 0;
    // The cast keeps the fraction for rounding up: 9 videos at 4 a page give 2.25, so 3 pages; an
    // empty queue gives 0.
    SetTotalPages(static_cast<int>(std::ceil(static_cast<double>(count) / PerPage())));
    UpdateActivePage();
}

// Nothing is fetched, so success is reported before the call returns.
void VideosMenu::LoadPage(int, const PageLoaded& onSuccess, const PageFailed&) {
    if (onSuccess) onSuccess();
}

bool VideosMenu::CheckBoundaries(int id) const { return _videoQueue && id >= 0 && id < _videoQueue->Count(); }

void VideosMenu::Bind(VideoElementButton* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    item->transform()->SetRotation(transform()->rotation());
    if (auto shared = _videoQueue->GetVideo(id)) item->Init(RemoteVideoItemDescription(*shared));
}

void VideosMenu::Unbind(VideoElementButton* item) { ChooseVideoMenu::UnbindTile(item); }

}  // namespace corvalin
