// The paged list of the maker's trending 360-degree videos from which a room's video is picked, six
// to a page, each page asked of the catalogue's older list client. Its tiles carry no click action
// of their own. A failed page shows the request's error text in the list's error display. The
// room's video queue is kept for whoever shows the chooser; nothing here reads it. Scene
// component, main thread only.
#pragma once

#include <memory>

#include "net/api/ZoltAPI.h"
#include "rooms/model/IVideoQueue.h"
#include "rooms/ui/FadingListMenu.h"
#include "sources/home/VideoElementButton.h"

namespace corvalin {

class ChooseVideoMenu : public FadingListMenu<VideoElementButton> {
public:
    static constexpr const char* TAG = "ChooseVideoMenu";
    static constexpr const char* SORT = "-trending";
    static constexpr const char* FILTER = "metaTags:$in:360";

    explicit ChooseVideoMenu(const SceneValues& values) : FadingListMenu<VideoElementButton>(values) {}
    ChooseVideoMenu(const ChooseVideoMenu& other) : FadingListMenu<VideoElementButton>(other) {}

    int PerPage() const override { return 6; }

    const std::shared_ptr<IVideoQueue>& VideoQueue() const { return _videoQueue; }
    void SetVideoQueue(std::shared_ptr<IVideoQueue> videoQueue) { _videoQueue = std::move(videoQueue); }
    const ZoltAPI::Items& videos() const { return _videos; }

    // Shows nothing on the tile any more and drops its click listeners; the room's video list
    // unbinds its tiles the same way.
    static void UnbindTile(VideoElementButton* item);

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(VideoElementButton* item, int id) override;
    void Unbind(VideoElementButton* item) override { UnbindTile(item); }

private:
    std::shared_ptr<IVideoQueue> _videoQueue;
    // Made at the first load and kept.
    std::shared_ptr<ZoltAPI> _zoltApi;
    ZoltAPI::Items _videos;
};

}  // namespace corvalin
