/*
 * Shows a page of events in a fixed pool of rows that is filled again for each reply. Awake
 * creates the rows, RefreshEvents sends the request, and OnEvents spreads the answer over them.
 * `_listItems` and `_eventItems` run in parallel: the same index gives a row's object and its
 * button component, so they must grow together.
 */
#include "social/feed/EventsPanel.h"

#include "core/async/AppLog.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "net/request/Constants.h"
#include "social/feed/EventsPanel2.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

EventsPanel::EventsPanel(const SceneValues& values)
    : _eventKind(values.eventKind),
      contentPanel(values.contentPanel),
      _rowTemplate(values.rowTemplate),
      _pages(values.pages) {}

// The row lists are left out, so a copy's Awake finds them empty and makes its own rows.
EventsPanel::EventsPanel(const EventsPanel& other)
    : InjectedBehaviour(other),
      _eventKind(other._eventKind),
      contentPanel(other.contentPanel),
      _rowTemplate(other._rowTemplate),
      _pages(other._pages) {}

void EventsPanel::RemapReferences(const engine::CloneMap& map) {
    InjectedBehaviour::RemapReferences(map);
    map.Remap(contentPanel);
    map.Remap(_rowTemplate);
    map.Remap(_pages);
}

void EventsPanel::Awake() {
    // Without a template no rows exist and OnEvents later returns at once. The second test keeps a
    // repeated Awake from adding another five.
    if (!_rowTemplate || !_listItems.empty()) return;
    for (int i = 0; i < PerPage; ++i) {
        engine::GameObject* copy = engine::GameObject::Instantiate(_rowTemplate->gameObject(), contentPanel.get());
        // Clears the placement inherited from the template, so each row starts unmoved, unscaled
        // and unrotated under the content panel.
        copy->transform()->SetLocalPosition(engine::Vector3::zero());
        copy->transform()->SetLocalScale(engine::Vector3::one());
        copy->transform()->SetLocalRotation(engine::Quaternion::identity());
        _listItems.emplace_back(copy);
        _eventItems.emplace_back(copy->GetComponent<SocialEventButton>());
        copy->SetActive(false);
    }
}

void EventsPanel::RefreshEvents(int page) {
    if (!_socialApi) return;
    std::string filter = VIDEO_FILTER;
    // For the own feed the filter becomes `payload.resourceType:video|type:follow`; other kinds
    // keep the video part alone.
    if (_eventKind == SocialEventKind::Me) filter += FOLLOW_CLAUSE;
    engine::Ref<EventsPanel> self(this);
    _socialApi->RequestEvents(
        [self](const SocialApi::List<SocialEventItem>& events, int pageCount) {
            if (self) self->OnEvents(events, pageCount);
        },
        _eventKind, "me", EventsPanel2::SORT, EventsPanel2::FIELDS, filter, page, PerPage,
        [](const std::string& failure) { AppLog::e(TAG, engine::Clip(failure)); });
}

void EventsPanel::OnEvents(const SocialApi::List<SocialEventItem>& events, int pageCount) {
    if (_listItems.empty()) return;
    if (_pages) _pages->SetTotalPages(pageCount);
    for (std::size_t i = 0; i < _listItems.size(); ++i) {
        engine::GameObject* row = _listItems[i].get();
        SocialEventButton* button = _eventItems[i].get();
        if (!row || !button) continue;
        // With 3 events in the reply, rows 0 to 2 are filled and rows 3 and 4 hide. A null entry
        // hides its row as well.
        if (i >= events.size() || !events[i]) {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        const std::shared_ptr<SocialEventItem>& socialEvent = events[i];
        button->Init(socialEvent, Networking::Constants::GetAvatarUrl(socialEvent->CreatorUid.value_or("")));
        VRButton* goTo = button->GoToButton();
        if (!goTo) continue;
        // Rows are reused, so without this a click would also play the video of an earlier page.
        // It runs before the description is known, so an event without one leaves no old handler
        // behind.
        goTo->OnButtonClick.RemoveAllListeners();
        std::shared_ptr<RemoteVideoItemDescription> description;
        // Building the description can throw; catching it here lets the remaining rows still be
        // filled.
        try {
            description = socialEvent->VideoItemDescription();
        } catch (const std::exception& error) {
            AppLog::w(TAG, "an event without a playable resource: " + engine::Clip(error.what()));
        }
        if (!description) continue;
        // The handler holds the navigation weakly, so a button does not keep it alive, and a click
        // after it is gone does nothing.
        std::weak_ptr<Navigation> navigation = _navigation.shared();
        goTo->OnButtonClick.AddListener([navigation, description] {
            if (auto n = navigation.lock()) n->OpenVideoPlayerWindow(description);
        });
    }
}

}  // namespace corvalin
