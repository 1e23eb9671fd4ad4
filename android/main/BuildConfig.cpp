/*
 * Keeps three app settings in one locked state and exposes them to Java as static fields that can
 * be read and written. The host's Set() and a Java field write change the same strings, so the
 * last writer wins on both sides.
 */
#include "android/main/BuildConfig.h"

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

void BuildConfig::State::Set(std::string externalWindowName, std::string externalPlaylistId,
                             std::string appLabel) {
    // All three change under one hold of the lock, so no getter runs between them.
    std::lock_guard guard(_lock);
    _externalWindowName = std::move(externalWindowName);
    _externalPlaylistId = std::move(externalPlaylistId);
    _appLabel = std::move(appLabel);
}

std::string BuildConfig::State::ExternalWindowName() const {
    std::lock_guard guard(_lock);
    return _externalWindowName;
}
std::string BuildConfig::State::ExternalPlaylistId() const {
    std::lock_guard guard(_lock);
    return _externalPlaylistId;
}
std::string BuildConfig::State::AppLabel() const {
    std::lock_guard guard(_lock);
    return _appLabel;
}

void BuildConfig::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    // Builds the getter and setter for one string, chosen by a pointer to member, so the three
    // fields share the same locking code.
    auto field = [state](std::string State::*member) {
        auto get = [state, member] {
            std::lock_guard guard(state->_lock);
            // Returns a copy made while the lock is still held, not a reference into the state.
            return (*state).*member;
        };
        auto set = [state, member](std::string value) {
            std::lock_guard guard(state->_lock);
            (*state).*member = std::move(value);
        };
        return std::pair(get, set);
    };
    auto [windowGet, windowSet] = field(&State::_externalWindowName);
    auto [playlistGet, playlistSet] = field(&State::_externalPlaylistId);
    auto [labelGet, labelSet] = field(&State::_appLabel);
    runtime.Register(kClassName)
        .StaticField("externalWindowName", windowGet, windowSet)
        .StaticField("externalPlaylistId", playlistGet, playlistSet)
        .StaticField("appLabel", labelGet, labelSet);
}

}  // namespace android_side
