// The friends' feed as a paged list: three rows a page, each page asked of the server (the page
// count comes with the reply). Without a session token nothing is asked and the error area says
// the user has to log in. A row's play button opens the player on its video. Only the current
// page's items are held. Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "net/request/INetworkingManager.h"
#include "net/social/SocialApi.h"
#include "sources/home/VRFeedElement.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class FeedItem;

class FeedPanel2 : public AbstractPaginatedMenu<VRFeedElement> {
public:
    static constexpr const char* TAG = "FeedPanel2";
    static constexpr const char* NOT_AUTHORIZED = "You have to authorize to watch this content";
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";

    struct SceneValues : AbstractPaginatedMenu<VRFeedElement>::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;
        float animationDuration = 0.5f;
    };

    explicit FeedPanel2(const SceneValues& values);
    FeedPanel2(const FeedPanel2& other);

    int PerPage() const override { return 3; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return false; }
    float AnimationDuration() const override { return _animationDuration; }

    const std::vector<std::shared_ptr<FeedItem>>& feedItems() const { return _feedItems; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void AnimateBeforeLoad(float t) override;
    void AnimateAfterLoad(float t) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(VRFeedElement* row, int id) override;
    void Unbind(VRFeedElement* row) override;

private:
    Inject<Navigation> _navigation{this};
    Inject<INetworkingManager> _networkingManager{this};
    Inject<SocialApi> _socialApi{this};
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _animationDuration;
    std::vector<std::shared_ptr<FeedItem>> _feedItems;
    bool _hasItems = false;
    int _totalPages = 0;
};

}  // namespace corvalin
