/*
 * Answers permission requests from a table in a shared state: the registered static method counts
 * each request by its code and returns the stored answer, while the state's own methods change
 * answers and read counts under the same lock.
 */
#include "android/android_core/permissions/PermissionsHelper.h"

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

void PermissionsHelper::State::SetGranted(std::int32_t code, bool granted) {
    std::lock_guard guard(_lock);
    _granted[code] = granted;
}

int PermissionsHelper::State::Requests(std::int32_t code) const {
    std::lock_guard guard(_lock);
    auto found = _requests.find(code);
    return found == _requests.end() ? 0 : found->second;
}

void PermissionsHelper::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName).StaticMethod("ensurePermission", [state](std::int32_t code) {
        std::lock_guard guard(state->_lock);
        ++state->_requests[code];
        auto found = state->_granted.find(code);
        // A code without an entry is refused, though its request has already been counted above.
        return found != state->_granted.end() && found->second;
    });
}

}  // namespace android_side
