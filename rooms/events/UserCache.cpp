/*
 * Answers from a map of profiles or sends a search request on a miss, storing the profile only
 * after the reply passes its checks. Reply callbacks hold the promise strongly but the map weakly,
 * so a late reply does not touch a destroyed cache.
 */
#include "rooms/events/UserCache.h"

#include <algorithm>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"

namespace corvalin {

UserCache::UserCache() : _users(std::make_shared<Profiles>()) {}

bool UserCache::IsUserId(const std::string& id) {
    // all_of is true for an empty range, hence the separate test; "ab:1" fails at the colon.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

engine::Promise<std::shared_ptr<ProfileItem>> UserCache::GetUser(const std::string& id) {
    ENGINE_ASSERT_MAIN_THREAD();
    using Result = engine::Promise<std::shared_ptr<ProfileItem>>;
    if (auto stored = _users->find(id); stored != _users->end()) return Result::Resolved(stored->second);
    if (!IsUserId(id)) {
        return Result::Rejected(
            engine::ArgumentException("a user id is letters, digits, '-' and '_' (the id given is not)"));
    }
    Result promise;
    std::weak_ptr<Profiles> users = _users;
    _socialApi->RequestAvailableUsers(
        [promise, users, id](const SocialApi::List<ProfileItem>& found, int) {
            // The size test comes first, so found[0] is read only when it exists.
            if (found.size() != 1 || !found[0] || found[0]->uid != id) {
                promise.Reject(engine::Exception(CANT_FIND_USER));
                return;
            }
            // Skipped when the map is gone, though the promise still resolves. A reply that lands
            // after Clear stores its profile again.
            if (auto stored = users.lock()) (*stored)[id] = found[0];
            promise.Resolve(found[0]);
        },
        "", FIELDS, "_id:" + id, -1, -1,
        [promise](const std::string& failure) { promise.Reject(engine::Exception(engine::Clip(failure))); });
    return promise;
}

void UserCache::Clear() {
    _users->clear();
}

}  // namespace corvalin
