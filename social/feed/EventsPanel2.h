// The paged activity feed: one page of events at a time from the event stream of the panel's kind
// (everyone's, the followed users' or the own), newest first, PerPage a page, faded out and in between
// pages. A friends' or own feed without a session token shows "You have to authorize to watch this
// content" and asks nothing; an empty page shows "Nothing to show"; a failure its text (and an error
// line). A row's avatar opens the creator's profile; its go-to button plays a video event, or, for an
// article event, once the article's resource has arrived with an http(s) "url" while the row still
// shows that event, opens the article in the browser. Every login reloads the page shown. Scene
// component, main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "engine/ui/CanvasGroup.h"
#include "net/login/ILoginManager.h"
#include "net/social/SocialApi.h"
#include "social/feed/SocialEventButton.h"
#include "ui/menus/AbstractPaginatedMenu.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class LoginEventListener;

class EventsPanel2 : public AbstractPaginatedMenu<SocialEventButton> {
public:
    static constexpr const char* TAG = "EventsPanel2";
    static constexpr const char* NOT_AUTHORIZED = "You have to authorize to watch this content";
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";
    static constexpr const char* SORT = "-created";
    static constexpr const char* FIELDS = "resourceType,type,payload,target,created_ts,creator";
    static constexpr const char* FILTER = "type:$nin:public-deck-approval";

    struct SceneValues : AbstractPaginatedMenu<SocialEventButton>::SceneValues {
        SocialEventKind eventKind = SocialEventKind::Public;
        engine::CanvasGroup* canvasGroup = nullptr;
        std::int32_t perPage = 5;
        float animationDuration = 0.5f;
    };

    explicit EventsPanel2(const SceneValues& values);
    EventsPanel2(const EventsPanel2& other);

    // Wires a row: its go-to button to the event's video or article and its avatar to the creator's
    // profile (every earlier handler removed). Shared with the older feed panel's rows.
    static void WireRow(SocialEventButton& row, const std::shared_ptr<SocialEventItem>& socialEvent,
                        const std::shared_ptr<Navigation>& navigation, const std::shared_ptr<SocialApi>& socialApi,
                        const char* tag);

    int PerPage() const override { return _perPage; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return false; }
    float AnimationDuration() const override { return _animationDuration; }

    const SocialApi::List<SocialEventItem>& socialEvents() const { return _socialEvents; }
    SocialEventKind eventKind() const { return _eventKind; }

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void AnimateBeforeLoad(float t) override;
    void AnimateAfterLoad(float t) override;
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    bool CheckBoundaries(int id) const override;
    void Bind(SocialEventButton* item, int id) override;
    void Unbind(SocialEventButton* item) override;

private:
    SocialEventKind _eventKind;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::int32_t _perPage;
    float _animationDuration;
    Inject<Navigation> _navigation{this};
    Inject<ILoginManager> _networkingManager{this};
    Inject<SocialApi> _socialApi{this};
    SocialApi::List<SocialEventItem> _socialEvents;
    int _totalPages = 0;
    std::shared_ptr<LoginEventListener> _loginListener;
};

}  // namespace corvalin
