/*
 * Supplies the paginated base class with pages of feed events and turns each event into a wired
 * row. LoadPage checks access, stores the reply and then reports success, after which
 * CheckBoundaries and Bind read the stored events by index. Bind fills the row and passes it to
 * WireRow, which attaches the click handlers; Unbind takes them off again. Article rows get their
 * handler later than the others, from a second request, so that reply has to confirm the row
 * before touching it.
 */
#include "social/feed/EventsPanel2.h"

#include "core/async/AppLog.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "social/lists/RefreshOnLogin.h"
#include "net/records/RecordReader.h"
#include "net/records/ResourceItem.h"
#include "net/request/Constants.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/widgets/ViewExtensions.h"

namespace corvalin {

EventsPanel2::EventsPanel2(const SceneValues& values)
    : AbstractPaginatedMenu<SocialEventButton>(values),
      _eventKind(values.eventKind),
      _canvasGroup(values.canvasGroup),
      _perPage(values.perPage),
      _animationDuration(values.animationDuration) {}

// The loaded events, the page count and the login listener are not copied; a copy registers its
// own listener in Start.
EventsPanel2::EventsPanel2(const EventsPanel2& other)
    : AbstractPaginatedMenu<SocialEventButton>(other),
      _eventKind(other._eventKind),
      _canvasGroup(other._canvasGroup),
      _perPage(other._perPage),
      _animationDuration(other._animationDuration) {}

void EventsPanel2::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<SocialEventButton>::RemapReferences(map);
    map.Remap(_canvasGroup);
}

void EventsPanel2::Start() {
    AbstractPaginatedMenu<SocialEventButton>::Start();
    // The listener is kept in a member so that the panel shares ownership of it.
    _loginListener = RefreshOnLogin(this, TAG);
}

// The fade runs against the time: at 0.25 the alpha is 0.75, and it reaches 0 at 1. The list does
// not move.
void EventsPanel2::AnimateBeforeLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(1 - t);
}

void EventsPanel2::AnimateAfterLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(t);
}

void EventsPanel2::LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    // The public feed skips this test, so it loads without a login. For the other kinds a missing
    // login manager counts the same as an empty token.
    if (_eventKind != SocialEventKind::Public && (!_networkingManager || _networkingManager->Token().empty())) {
        if (onFailure) onFailure(NOT_AUTHORIZED);
        return;
    }
    if (!_socialApi) {
        if (onFailure) onFailure(engine::NullReferenceException().what());
        return;
    }
    engine::Ref<EventsPanel2> self(this);
    _socialApi->RequestEvents(
        [self, onSuccess, onFailure](const SocialApi::List<SocialEventItem>& events, int pageCount) {
            if (!self) return;
            // An empty page is reported as a failure so its text can be shown in place of rows.
            // The stored events and page count stay those of the last filled page.
            if (events.empty()) {
                if (onFailure) onFailure(NOTHING_TO_SHOW);
                return;
            }
            // Stored before onSuccess, because the binding that follows reads these fields.
            self->_socialEvents = events;
            self->_totalPages = pageCount;
            if (onSuccess) onSuccess();
        },
        _eventKind, "me", SORT, FIELDS, FILTER, page, PerPage(),
        [onFailure](const std::string& failure) {
            AppLog::e(TAG, engine::Clip(failure));
            if (onFailure) onFailure(failure);
        });
}

bool EventsPanel2::CheckBoundaries(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < _socialEvents.size();
}

// Expects an id that CheckBoundaries accepts. Otherwise `at` throws std::out_of_range, also for
// -1, which the cast turns into a huge index.
void EventsPanel2::Bind(SocialEventButton* item, int id) {
    const std::shared_ptr<SocialEventItem>& socialEvent = _socialEvents.at(static_cast<std::size_t>(id));
    item->transform()->SetLocalRotation(engine::Quaternion::identity());
    item->Init(socialEvent, Networking::Constants::GetAvatarUrl(socialEvent->CreatorUid.value_or("")));
    WireRow(*item, socialEvent, _navigation.shared(), _socialApi.shared(), TAG);
}

// Static, with the services passed in, so it depends on no panel. Null services are tolerated:
// without navigation the clicks do nothing, and without the social service an article's button
// gets no handler.
void EventsPanel2::WireRow(SocialEventButton& row, const std::shared_ptr<SocialEventItem>& socialEvent,
                           const std::shared_ptr<Navigation>& navigation,
                           const std::shared_ptr<SocialApi>& socialApi, const char* tag) {
    std::shared_ptr<RemoteVideoItemDescription> description;
    // A failure here leaves the description null, which rules out the video handler while the
    // article and avatar wiring below still run.
    try {
        description = socialEvent->VideoItemDescription();
    } catch (const std::exception& error) {
        AppLog::w(tag, "an event without a playable resource: " + engine::Clip(error.what()));
    }
    const std::string creator = socialEvent->CreatorUid.value_or("");
    const std::shared_ptr<Navigation>& nav = navigation;
    if (VRButton* goTo = row.GoToButton()) {
        // Done before the event type is looked at, so an event that is neither a video nor an
        // article does not keep the previous event's action.
        goTo->OnButtonClick.RemoveAllListeners();
        if (socialEvent->IsMediaEvent() && socialEvent->ResourceType == SocialResourceType::Video && description) {
            std::weak_ptr<Navigation> weakNav = nav;
            goTo->OnButtonClick.AddListener([weakNav, description] {
                if (auto n = weakNav.lock()) n->OpenVideoPlayerWindow(description, description->EyeState());
            });
        } else if (socialEvent->IsMediaEvent() && socialEvent->ResourceType == SocialResourceType::Article &&
                   socialApi) {
            const std::string resourceId =
                RecordReader::TableText(socialEvent->Payload.get(), "resourceid").value_or("");
            // The request may outlive the row, hence the Ref. The reply compares event pointers,
            // so an equal event from a reloaded page counts as a different one.
            engine::Ref<SocialEventButton> weakRow(&row);
            std::weak_ptr<Navigation> weakNav = nav;
            // Copied into a string so the callbacks own the tag whatever the lifetime of the
            // caller's pointer.
            const std::string logTag = tag;
            socialApi->RequestResource(
                resourceId,
                [weakRow, socialEvent, weakNav, logTag](const std::shared_ptr<ResourceItem>& resource) {
                    // The row may show another event by now.
                    if (!weakRow || weakRow->socialEvent() != socialEvent || !resource) return;
                    std::optional<std::string> url = RecordReader::TableText(resource->payload.get(), "url");
                    if (!url) return;
                    // An address that fails this test is logged, and the button stays without a
                    // handler.
                    if (!ViewExtensions::IsHttpAddress(*url)) {
                        AppLog::w(logTag, "an article address that is not http(s) is not opened: " + engine::Clip(*url));
                        return;
                    }
                    weakRow->ShowGoToButton();
                    const std::string address = *url;
                    // Cleared again because binding the same event twice sends two requests, and
                    // both replies would pass the check above and add a handler each.
                    weakRow->GoToButton()->OnButtonClick.RemoveAllListeners();
                    weakRow->GoToButton()->OnButtonClick.AddListener([weakNav, address] {
                        BrowserComponentParams params;
                        params.OpenInNewTab = false;
                        params.ShowLoadingPlaneOnOpenUrl = true;
                        if (auto n = weakNav.lock()) n->OpenBrowserWindow(address, params);
                    });
                },
                [logTag](const std::string& failure) {
                    AppLog::e(logTag, "the article failed: " + engine::Clip(failure));
                });
        }
    }
    if (VRButton* avatar = row.AvatarButton()) {
        avatar->OnButtonClick.RemoveAllListeners();
        std::weak_ptr<Navigation> weakNav = nav;
        // Captures the creator's id by value, so the handler does not depend on the event; it is
        // an empty string when the event names no creator.
        avatar->OnButtonClick.AddListener([weakNav, creator] {
            if (auto n = weakNav.lock()) n->OpenProfileWindow(creator);
        });
    }
}

// Removes the handlers along with the content, so a released row cannot open the video, article or
// profile it showed before.
void EventsPanel2::Unbind(SocialEventButton* item) {
    item->Unbind();
    if (item->AvatarButton()) item->AvatarButton()->OnButtonClick.RemoveAllListeners();
    if (item->GoToButton()) item->GoToButton()->OnButtonClick.RemoveAllListeners();
}

}  // namespace corvalin
