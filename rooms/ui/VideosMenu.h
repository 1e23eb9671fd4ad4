// The room's video queue as a paged list, four videos to a page, paged here from the queue itself.
// While enabled it follows the queue: each change recounts the pages and reloads the page shown, or
// steps back one page when that page is now past the end. Changes made while it is disabled are
// not seen (the page count stays as last computed, while the tiles follow the queue's current
// length). The tiles carry no click action of their own. The queue is set by whoever shows the
// room, before the list is enabled; without one the list shows no tile. Scene component, main
// thread only.
#pragma once

#include <memory>

#include "engine/kernel/Event.h"
#include "rooms/model/IVideoQueue.h"
#include "sources/home/VideoElementButton.h"
#include "ui/menus/AbstractPaginatedMenu.h"

namespace corvalin {

class VideosMenu : public AbstractPaginatedMenu<VideoElementButton> {
public:
    using SceneValues = AbstractPaginatedMenu<VideoElementButton>::SceneValues;

    explicit VideosMenu(const SceneValues& values) : AbstractPaginatedMenu<VideoElementButton>(values) {}
    // A copy follows no queue until one is set.
    VideosMenu(const VideosMenu& other) : AbstractPaginatedMenu<VideoElementButton>(other) {}

    int PerPage() const override { return 4; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 0.5f; }

    const std::shared_ptr<IVideoQueue>& VideoQueue() const { return _videoQueue; }
    // Set before the list is enabled: a queue set while it shows is followed from its next enable.
    void SetVideoQueue(std::shared_ptr<IVideoQueue> videoQueue) { _videoQueue = std::move(videoQueue); }

    // Recounts the pages from the queue and reloads the page shown (or the one before it).
    void UpdatePage();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(VideoElementButton* item, int id) override;
    void Unbind(VideoElementButton* item) override;  // as the video chooser's

private:
    std::shared_ptr<IVideoQueue> _videoQueue;
    // The queue subscribed to while enabled, and its token.
    std::shared_ptr<IVideoQueue> _subscribedQueue;
    engine::EventToken _queueListener = 0;
    int _totalPages = 0;
};

}  // namespace corvalin
