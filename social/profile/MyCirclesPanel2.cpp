/*
 * Loads a whole circle in one request and serves it to the paginated base class by index. LoadPage
 * checks the session and the service, stores the reply in _profileItems and computes the page
 * count; CheckBoundaries and Bind then read that stored list. The outcome is reported through
 * onSuccess or onFailure.
 */
#include "social/profile/MyCirclesPanel2.h"

#include "core/async/AppLog.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Exceptions.h"
#include "social/lists/RefreshOnLogin.h"
#include "net/request/Constants.h"
#include "social/profile/CirclesRequests.h"
#include "social/profile/ProfileItem.h"

namespace corvalin {

MyCirclesPanel2::MyCirclesPanel2(const SceneValues& values)
    : AbstractPaginatedMenu<ProfileButton>(values),
      _requestKind(values.requestKind),
      _canvasGroup(values.canvasGroup),
      _animationDuration(values.animationDuration),
      _perPage(values.perPage) {}

// The loaded users, the page count and the login listener are not copied; the copy loads its own
// and gets its listener in Start.
MyCirclesPanel2::MyCirclesPanel2(const MyCirclesPanel2& other)
    : AbstractPaginatedMenu<ProfileButton>(other),
      _requestKind(other._requestKind),
      _canvasGroup(other._canvasGroup),
      _animationDuration(other._animationDuration),
      _perPage(other._perPage) {}

void MyCirclesPanel2::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<ProfileButton>::RemapReferences(map);
    map.Remap(_canvasGroup);
}

void MyCirclesPanel2::Start() {
    AbstractPaginatedMenu<ProfileButton>::Start();
    _loginListener = RefreshOnLogin(this, TAG);
}

void MyCirclesPanel2::AnimateBeforeLoad(float t) {
    // Mirrors AnimateAfterLoad: at t = 0.25 the alpha is 0.75 here and 0.25 there.
    if (_canvasGroup) _canvasGroup->SetAlpha(1 - t);
}

void MyCirclesPanel2::AnimateAfterLoad(float t) {
    if (_canvasGroup) _canvasGroup->SetAlpha(t);
}

void MyCirclesPanel2::LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    (void)page;
    // Both early exits still answer through onFailure, so the caller isn't left waiting for a
    // request that was never sent.
    if (!_networkingManager || _networkingManager->Token().empty()) {
        if (onFailure) onFailure(NOT_AUTHORIZED);
        return;
    }
    if (!_socialApi) {
        if (onFailure) onFailure(engine::NullReferenceException().what());
        return;
    }
    engine::Ref<MyCirclesPanel2> self(this);
    // The grid pages through the circle itself, so it asks for all of it: a page of PerPage from the
    // server would leave every later page empty.
    CirclesRequests::Request(
        *_socialApi, _requestKind, -1, 0,
        [self, onSuccess, onFailure](const SocialApi::List<ProfileItem>& users, int) {
            // The reply may arrive after the panel is gone; then neither callback runs.
            if (!self) return;
            // Tested before anything is stored, so an empty reply leaves the previous users and
            // page count in place.
            if (users.empty()) {
                if (onFailure) onFailure(NOTHING_TO_SHOW);
                return;
            }
            self->_profileItems = users;
            // At least 1, to keep the division below from dividing by zero. The division rounds
            // up: 20 users at 9 a page give (20 + 8) / 9 = 3 pages.
            const int perPage = self->PerPage() > 0 ? self->PerPage() : 1;
            self->_totalPages = (static_cast<int>(users.size()) + perPage - 1) / perPage;
            if (onSuccess) onSuccess();
        },
        [onFailure](const std::string& failure) {
            AppLog::e(TAG, engine::Clip(failure));
            if (onFailure) onFailure(failure);
        });
}

bool MyCirclesPanel2::CheckBoundaries(int id) const {
    // The id indexes the whole circle, not one page: with 20 users, 0 to 19 pass and 20 fails.
    return id >= 0 && static_cast<std::size_t>(id) < _profileItems.size();
}

void MyCirclesPanel2::Bind(ProfileButton* button, int id) {
    // The id must have passed CheckBoundaries, as at() throws outside the list. A null user is
    // still bound, with an avatar address made from an empty uid.
    const std::shared_ptr<ProfileItem>& user = _profileItems.at(static_cast<std::size_t>(id));
    button->Init(user, Networking::Constants::GetAvatarUrl(user ? user->uid : std::string()));
}

void MyCirclesPanel2::Unbind(ProfileButton* button) { button->Unbind(); }

}  // namespace corvalin
