// A self-contained grid of the videos one user reacted to, newest first, paged by its page
// indicator (whose page-changed event the scene wires to RefreshEvents). Showing the panel
// activates it, and the indicator reports its page on enable, which loads that page. Another
// user's reactions are shown without the reaction as the viewer's own, so the player opened from
// a tile does not show it. A reply that is no longer the last page asked for is dropped; a failed
// load hides the loading object and is logged. Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "net/records/UserReactionItem.h"
#include "net/social/SocialApi.h"
#include "ui/menus/TemplatePool.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class ProfileItem;
class VideoElementButton;

class ReactionsPanel : public InjectedBehaviour {
public:
    static constexpr const char* TAG = "ReactionsPanel";
    static constexpr const char* FIELDS = "_id,resourceId,type,payload,created,created_ts";
    static constexpr const char* SORT = "-created";
    static constexpr int POOL_SIZE = 18;

    struct SceneValues {
        engine::Transform* contentPanel = nullptr;
        VideoElementButton* videoItemTemplate = nullptr;
        int perPage = 9;
        VRPages* vrPages = nullptr;
        engine::GameObject* noReacionsText = nullptr;
        engine::GameObject* loadingText = nullptr;
    };

    explicit ReactionsPanel(const SceneValues& values);
    // A copy keeps the scene data and starts afresh.
    ReactionsPanel(const ReactionsPanel& other);
    ~ReactionsPanel() override;

    // Keeps the user and activates the panel.
    void Show(std::shared_ptr<ProfileItem> profile);
    void Hide();
    // Loads and shows the 0-based page.
    void RefreshEvents(int page);

    const std::vector<engine::Ref<VideoElementButton>>& shownTiles() const { return currentActiveItems; }
    // Null until the panel has been created.
    const TemplatePool<VideoElementButton>* tilePool() const { return videoButtonPool.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void MakePool();
    void ShowReactions(const std::vector<UserReactionItem>& reactions, int pageCount);

    Inject<Navigation> _navigation{this};
    Inject<SocialApi> _socialApi{this};
    engine::Ref<engine::Transform> contentPanel;
    engine::Ref<VideoElementButton> videoItemTemplate;
    int perPage = 9;
    engine::Ref<VRPages> vrPages;
    engine::Ref<engine::GameObject> noReacionsText;
    engine::Ref<engine::GameObject> loadingText;
    std::unique_ptr<TemplatePool<VideoElementButton>> videoButtonPool;
    std::vector<engine::Ref<VideoElementButton>> currentActiveItems;
    std::shared_ptr<ProfileItem> profileItem;
    bool _init = false;
    // Counts the pages asked for: only the reply to the last one is shown.
    int _request = 0;
};

}  // namespace corvalin
