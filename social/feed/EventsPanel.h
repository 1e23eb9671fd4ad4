// The older feed panel: five fixed rows copied from the row template, no page animation, the video
// events (and, for the own feed, the follows) of the panel's stream. The scene wires its page dots'
// page change to RefreshEvents. Rows beyond the reply hide; a shown row's go-to button plays its
// video. Failures are logged only and leave the rows as they were. Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "net/login/ILoginManager.h"
#include "net/social/SocialApi.h"
#include "social/feed/SocialEventButton.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class EventsPanel : public InjectedBehaviour {
public:
    static constexpr const char* TAG = "EventsPanel";
    static constexpr int PerPage = 5;
    static constexpr const char* VIDEO_FILTER = "payload.resourceType:video";
    static constexpr const char* FOLLOW_CLAUSE = "|type:follow";

    struct SceneValues {
        SocialEventKind eventKind = SocialEventKind::Public;
        engine::Transform* contentPanel = nullptr;
        SocialEventButton* rowTemplate = nullptr;
        VRPages* pages = nullptr;
    };

    EventsPanel() = default;
    explicit EventsPanel(const SceneValues& values);
    EventsPanel(const EventsPanel& other);

    void RefreshEvents(int page);

    const std::vector<engine::Ref<SocialEventButton>>& eventItems() const { return _eventItems; }

    // Makes the five rows, hidden.
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnEvents(const SocialApi::List<SocialEventItem>& events, int pageCount);

    Inject<Navigation> _navigation{this};
    Inject<SocialApi> _socialApi{this};
    Inject<ILoginManager> _networkingManager{this};
    SocialEventKind _eventKind = SocialEventKind::Public;
    engine::Ref<engine::Transform> contentPanel;
    engine::Ref<SocialEventButton> _rowTemplate;
    engine::Ref<VRPages> _pages;
    std::vector<engine::Ref<engine::GameObject>> _listItems;
    std::vector<engine::Ref<SocialEventButton>> _eventItems;
};

}  // namespace corvalin
