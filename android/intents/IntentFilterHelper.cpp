/*
 * Holds what the launching intent carried in one shared, locked state and exposes it to Java as
 * static getters. The host writes through the setters, and each getter takes the same lock and
 * reads the current values at call time, so a later change shows up in the next Java call. An item
 * that was not set comes back as null, or as 0 for the mode.
 */
#include "android/intents/IntentFilterHelper.h"

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

void IntentFilterHelper::State::SetImage(std::optional<ImageInfoData> image) {
    std::lock_guard guard(_lock);
    _image = std::move(image);
}

void IntentFilterHelper::State::SetLocalVideo(std::optional<LocalVideoFileData> video) {
    std::lock_guard guard(_lock);
    _localVideo = std::move(video);
}

// The id is what marks a remote video as present: the getters test it, not its text, so even an
// empty id counts until Clear() resets it.
void IntentFilterHelper::State::SetRemoteVideo(std::string schemeId, std::int32_t mode,
                                               std::optional<std::string> title) {
    std::lock_guard guard(_lock);
    _remoteId = std::move(schemeId);
    _remoteMode = mode;
    _remoteTitle = std::move(title);
}

void IntentFilterHelper::State::Clear() {
    std::lock_guard guard(_lock);
    _image.reset();
    _localVideo.reset();
    _remoteId.reset();
    _remoteMode = 0;
    _remoteTitle.reset();
}

// Each lambda keeps its own shared_ptr to the state, so the state lives as long as the registered
// methods do.
void IntentFilterHelper::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .StaticMethod("getImageInfoBytes",
                      [state]() -> std::optional<Bytes> {
                          std::lock_guard guard(state->_lock);
                          if (!state->_image) return std::nullopt;
                          return Serialize(*state->_image);
                      })
        .StaticMethod("getLocalVideoInfoBytes",
                      [state]() -> std::optional<Bytes> {
                          std::lock_guard guard(state->_lock);
                          if (!state->_localVideo) return std::nullopt;
                          return Serialize(*state->_localVideo);
                      })
        .StaticMethod("getRemoteVideoId",
                      [state] {
                          std::lock_guard guard(state->_lock);
                          return state->_remoteId;
                      })
        .StaticMethod("getRemoteVideoMode",
                      [state] {
                          std::lock_guard guard(state->_lock);
                          // Mode and title are reported only together with an id.
                          return state->_remoteId ? state->_remoteMode : std::int32_t{0};
                      })
        .StaticMethod("getRemoteVideoTitle", [state] {
            std::lock_guard guard(state->_lock);
            return state->_remoteId ? state->_remoteTitle : std::nullopt;
        });
}

}  // namespace android_side
