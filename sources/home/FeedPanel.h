// The single-page form of the friends' feed, refreshed from outside (RefreshFeed): up to three rows
// of the asked page, from a pool of 18 row copies under the content panel made at the first
// activation. Each refresh that succeeds gives every shown row back before binding the new ones,
// so the panel never shows more than three rows nor one row twice. Without a session token a
// refresh does nothing; a failed one is logged and leaves the rows shown. Scene component, main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "net/request/INetworkingManager.h"
#include "net/social/SocialApi.h"
#include "sources/home/VRFeedElement.h"
#include "ui/menus/TemplatePool.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class FeedPanel : public InjectedBehaviour {
public:
    static constexpr const char* TAG = "FeedPanel";
    static constexpr int PerPage = 3;
    static constexpr int POOL_SIZE = 18;

    struct SceneValues {
        VRFeedElement* feedItemTemplate = nullptr;
        engine::Transform* contentPanel = nullptr;
        VRPages* pages = nullptr;
    };

    explicit FeedPanel(const SceneValues& values);
    FeedPanel(const FeedPanel& other);

    // Loads page `pageId` (from 0) into the rows.
    void RefreshFeed(int pageId);

    const std::vector<engine::Ref<VRFeedElement>>& currentActiveItems() const { return _currentActiveItems; }

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void CreatePool();
    void ShowItems(const SocialApi::List<FeedItem>& items, int pageCount);

    Inject<Navigation> _navigation{this};
    Inject<INetworkingManager> _networkingManager{this};
    Inject<SocialApi> _socialApi{this};
    engine::Ref<VRFeedElement> _feedItemTemplate;
    engine::Ref<engine::Transform> _contentPanel;
    engine::Ref<VRPages> _pages;
    std::unique_ptr<TemplatePool<VRFeedElement>> _pool;
    std::vector<engine::Ref<VRFeedElement>> _currentActiveItems;
};

}  // namespace corvalin
