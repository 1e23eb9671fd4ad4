/*
 * Fills a grid with pooled buttons, one page of users per request. RefreshCircles empties the
 * grid, numbers the request and sends it; the reply comes back through SuccessAction, which sets
 * the page count and binds a button to each user. The list of active buttons links the two: what
 * one reply adds, the next refresh recycles.
 */
#include "social/profile/MyCirclesPanel.h"

#include "core/async/AppLog.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Exceptions.h"
#include "net/request/Constants.h"
#include "social/profile/CirclesRequests.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

MyCirclesPanel::MyCirclesPanel(const SceneValues& values)
    : _requestKind(values.requestKind),
      contentPanel(values.contentPanel),
      _profileButtonTemplate(values.profileButtonTemplate),
      _pages(values.pages),
      PerPage(values.perPage) {}

// The pool, the shown buttons and the refresh counter are left out, so a copy starts with an empty
// grid and builds its own pool.
MyCirclesPanel::MyCirclesPanel(const MyCirclesPanel& other)
    : InjectedBehaviour(other),
      _requestKind(other._requestKind),
      contentPanel(other.contentPanel),
      _profileButtonTemplate(other._profileButtonTemplate),
      _pages(other._pages),
      PerPage(other.PerPage) {}

void MyCirclesPanel::RemapReferences(const engine::CloneMap& map) {
    InjectedBehaviour::RemapReferences(map);
    map.Remap(contentPanel);
    map.Remap(_profileButtonTemplate);
    map.Remap(_pages);
}

void MyCirclesPanel::Awake() { MakePool(); }

void MyCirclesPanel::MakePool() {
    // Can be called repeatedly: an existing pool is kept. The refresh and the reply call it too,
    // so neither depends on Awake having run first.
    if (_profileButtonsPool || !_profileButtonTemplate) return;
    _profileButtonsPool = std::make_unique<TemplatePool<ProfileButton>>(_profileButtonTemplate.get(),
                                                                        contentPanel.get(), POOL_SIZE, true);
}

void MyCirclesPanel::RefreshCircles(int page) {
    if (!_socialApi) return;
    MakePool();
    for (const engine::Ref<ProfileButton>& button : _currentActiveProfileButtons) {
        if (!button) continue;
        // Unbinding comes before recycling, so a pooled button has no avatar still loading and has
        // given its texture back to the cache.
        button->Unbind();
        if (_profileButtonsPool) _profileButtonsPool->RecycleInstance(button);
    }
    _currentActiveProfileButtons.clear();
    // The number tells replies apart: after two quick refreshes numbered 1 and 2, the reply to 1
    // finds the counter at 2 and is dropped.
    const std::uint64_t refresh = ++_refreshes;
    engine::Ref<MyCirclesPanel> self(this);
    CirclesRequests::Request(
        *_socialApi, _requestKind, page, PerPage,
        [self, refresh](const SocialApi::List<ProfileItem>& users, int pageCount) {
            if (self && self->_refreshes == refresh) self->SuccessAction(users, pageCount);
        },
        [](const std::string& failure) { AppLog::e(TAG, engine::Clip(failure)); });
}

void MyCirclesPanel::SuccessAction(const SocialApi::List<ProfileItem>& users, int pageCount) {
    if (_pages) _pages->SetTotalPages(pageCount);
    MakePool();
    if (!_profileButtonsPool) return;
    for (const std::shared_ptr<ProfileItem>& user : users) {
        // A null entry takes no button, so it leaves no blank cell.
        if (!user) continue;
        ProfileButton* button = _profileButtonsPool->ObtainInstance();
        _currentActiveProfileButtons.emplace_back(button);
        button->Init(user, Networking::Constants::GetAvatarUrl(user->uid));
    }
}

}  // namespace corvalin
