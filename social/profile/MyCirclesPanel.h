// A plain grid of the own circle of one kind (buddies, followers or followed users): every user of
// the reply gets a profile button from the panel's pool, which grows as needed; a click opens that
// user's profile. The scene wires the page dots' page change to RefreshCircles. A refresh gives every
// shown button back to the pool before it asks again; only the reply of the latest refresh is shown.
// Failures are logged only, and the grid stays empty. Scene component, main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "net/social/SocialApi.h"
#include "social/profile/CircleRequestKind.h"
#include "social/profile/ProfileButton.h"
#include "ui/menus/TemplatePool.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class MyCirclesPanel : public InjectedBehaviour {
public:
    static constexpr const char* TAG = "MyCirclesPanel";
    static constexpr int POOL_SIZE = 10;

    struct SceneValues {
        CircleRequestKind requestKind = CircleRequestKind::Buddies;
        engine::Transform* contentPanel = nullptr;
        ProfileButton* profileButtonTemplate = nullptr;
        VRPages* pages = nullptr;
        std::int32_t perPage = 9;
    };

    MyCirclesPanel() = default;
    explicit MyCirclesPanel(const SceneValues& values);
    MyCirclesPanel(const MyCirclesPanel& other);

    // Loads the 0-based page; nothing happens before the panel was first enabled.
    void RefreshCircles(int page);
    void SuccessAction(const SocialApi::List<ProfileItem>& users, int pageCount);

    const std::vector<engine::Ref<ProfileButton>>& currentActiveProfileButtons() const {
        return _currentActiveProfileButtons;
    }
    const TemplatePool<ProfileButton>* pool() const { return _profileButtonsPool.get(); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void MakePool();

    CircleRequestKind _requestKind = CircleRequestKind::Buddies;
    engine::Ref<engine::Transform> contentPanel;
    engine::Ref<ProfileButton> _profileButtonTemplate;
    engine::Ref<VRPages> _pages;
    Inject<SocialApi> _socialApi{this};
    std::int32_t PerPage = 9;
    std::unique_ptr<TemplatePool<ProfileButton>> _profileButtonsPool;
    std::vector<engine::Ref<ProfileButton>> _currentActiveProfileButtons;
    std::uint64_t _refreshes = 0;
};

}  // namespace corvalin
