/*
 * Carries the presenter's calls to a Java player and brings that player's callbacks back as
 * events. Outward calls go through Bridge, which makes the player on demand, and stream requests
 * also wait for the surface flag. Inward calls arrive at the listener proxy, hop to the main
 * thread and pass only if their bridge number is still the current one. DropBridge ends a player's
 * life by destroying it, moving the number on and clearing the flag, so the next Bridge call
 * starts afresh.
 */
#include "media/player/ExoVideoPlayerComponent.h"

#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/events/EventPipe.h"
#include "core/events/HideStatusLabelEvent.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "media/android/ExternalTexturesPoolExtension.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

// Registers one Java method name with the callback it stands for; the argument types are deduced
// from the callback's signature. They are decayed, so a const std::string& travels as a copied
// std::string and is still alive when the queued call runs on the main thread.
template <typename... Args>
void ExoVideoPlayerComponent::ExoPlayerBridgeListener::Forward(std::string method,
                                                               void (IExoPlayerBridgeListener::*callback)(Args...)) {
    On(std::move(method), [link = _link, callback](std::decay_t<Args>... args) {
        AsyncManager::ExecuteOnMainThread([link, callback, args...] {
            // By the time this runs the component may be gone or may have dropped the player. Both
            // checks are made here on the main thread, so the Java thread never reads the
            // component's state.
            ExoVideoPlayerComponent* component = link->component.get();
            if (component && component->_bridgeNumber == link->bridge) (component->*callback)(args...);
        });
    });
}

ExoVideoPlayerComponent::ExoPlayerBridgeListener::ExoPlayerBridgeListener(ExoVideoPlayerComponent* component,
                                                                          std::uint64_t bridge)
    : JavaProxy(JAVA_INTERFACE), _link(std::make_shared<const Link>(Link{component, bridge})) {
    using L = IExoPlayerBridgeListener;
    // The names are how Java calls find their callbacks, so a method added to the listener
    // interface needs its own line here.
    Forward("onSurfaceSet", &L::OnSurfaceSet);
    Forward("onPlayerReady", &L::OnPlayerReady);
    Forward("onPlaybackParametersChanged", &L::OnPlaybackParametersChanged);
    Forward("onSeekProcessed", &L::OnSeekProcessed);
    Forward("onError", &L::OnError);
    Forward("onLoadingChanged", &L::OnLoadingChanged);
    Forward("onShuffleModeChanged", &L::OnShuffleModeChanged);
    Forward("onPeriodChangedPositionDiscontinuity", &L::OnPeriodChangedPositionDiscontinuity);
    Forward("onAdvertisementEnterPositionDiscontinuity", &L::OnAdvertisementEnterPositionDiscontinuity);
    Forward("onSeekOccuredPositionDiscontinuity", &L::OnSeekOccuredPositionDiscontinuity);
    Forward("onSeekAdjustedPositionDiscontinuity", &L::OnSeekAdjustedPositionDiscontinuity);
    Forward("onInternalPositionDiscontinuity", &L::OnInternalPositionDiscontinuity);
    Forward("onRepeatModeSetOff", &L::OnRepeatModeSetOff);
    Forward("onRepeatModeSetOne", &L::OnRepeatModeSetOne);
    Forward("onRepeatModeSetAll", &L::OnRepeatModeSetAll);
    Forward("onVideoPrepared", &L::OnVideoPrepared);
    Forward("onVideoReset", &L::OnVideoReset);
    Forward("onTimelineChanged", &L::OnTimelineChanged);
}

const std::shared_ptr<ExoVideoPlayer>& ExoVideoPlayerComponent::Presenter() {
    // Made once and kept when the Java player is dropped, so the presenter and its subscribers
    // also serve the next player.
    if (!_presenter) _presenter = std::make_shared<ExoVideoPlayer>(*this);
    return _presenter;
}

engine::java::JavaObject& ExoVideoPlayerComponent::Bridge() {
    if (!_bridge.IsNull()) return _bridge;
    CheckDependencies();
    // Throws before the number moves or _bridge is set, so a later call simply tries again.
    if (!_externalTexturesPool || !_externalTexturesPool->JavaObject()) {
        throw engine::InvalidOperationException("no external textures pool");
    }
    IExternalTexturesPool& pool = *_externalTexturesPool;
    auto textureListener = ExternalTexturesPoolExtension::ObtainTexIdListener(pool, this);
    // Taken before the Java object is built, so the listener already carries the current number
    // during construction. The first player gets 1, dropping it moves the number to 2 and the
    // second player gets 3, so a late callback of the first matches neither.
    const std::uint64_t number = ++_bridgeNumber;
    auto listener = std::make_shared<ExoPlayerBridgeListener>(this, number);
    _bridge = engine::java::JavaObject(JAVA_CLASS, pool.JavaObject()->Inner(), textureListener, listener);
    return _bridge;
}

void ExoVideoPlayerComponent::DropBridge() {
    if (!_bridge.IsNull()) {
        // A failure in Java is logged and goes no further, so the release and the resets below
        // still happen.
        try {
            _bridge.Call("destroyExoPlayer");
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
        _bridge.Dispose();
        _bridge = engine::java::JavaObject();
    }
    // Moves on at once and not just when the next player is made, so callbacks already queued are
    // stale from here. With no player held, a number is merely skipped.
    ++_bridgeNumber;
    // The surface belonged to the dropped player; new stream requests have to wait for the next
    // one's.
    _surfaceSet = false;
}

// This call and the five after it do not wait for the surface. Each may create the Java player,
// and throws if there is no textures pool.
bool ExoVideoPlayerComponent::IsPlaying() { return Bridge().Call<bool>("getIsPlaying"); }
void ExoVideoPlayerComponent::SetIsPlaying(bool playing) { Bridge().Call("setIsPlaying", playing); }
std::int64_t ExoVideoPlayerComponent::CurrentTime() { return Bridge().Call<std::int64_t>("getCurrentTime"); }
std::int64_t ExoVideoPlayerComponent::VideoLength() { return Bridge().Call<std::int64_t>("getVideoLength"); }
void ExoVideoPlayerComponent::SetTime(std::int64_t time) { Bridge().Call("setTime", time); }
bool ExoVideoPlayerComponent::IsBuffering() { return Bridge().Call<bool>("getIsBuffering"); }

// Waiting does not create the Java player; some other call has to, or the surface never comes. A
// request still waiting when the player is dropped stays queued and runs on the next player once
// that one reports its surface.
void ExoVideoPlayerComponent::WhenSurfaceSet(std::function<void(engine::java::JavaObject&)> call) {
    engine::Ref<ExoVideoPlayerComponent> self(this);
    // The wait also ends when the component is gone, as it could otherwise never finish; the step
    // after it then finds null and skips the call.
    IPromiseExtentions::LogCatch(AsyncManager::WaitUntil([self] { return !self || self->_surfaceSet; })
                                     .Then([self, call = std::move(call)] {
                                         if (ExoVideoPlayerComponent* component = self.get()) call(component->Bridge());
                                     }));
}

void ExoVideoPlayerComponent::SwitchHLS(const std::string& itemUrl, std::int32_t itemWidth, std::int32_t itemHeight) {
    // The capture copies the address, since the caller's string may be gone when the call finally
    // runs. The three requests below do the same.
    WhenSurfaceSet([=](engine::java::JavaObject& bridge) { bridge.Call("switchHLS", itemUrl, itemWidth, itemHeight); });
}

void ExoVideoPlayerComponent::SwitchComposite(const std::string& itemUrl, const std::string& itemAudioUrl,
                                              std::int32_t itemWidth, std::int32_t itemHeight) {
    WhenSurfaceSet([=](engine::java::JavaObject& bridge) {
        bridge.Call("switchComposite", itemUrl, itemAudioUrl, itemWidth, itemHeight);
    });
}

void ExoVideoPlayerComponent::PlayHLS(const std::string& itemUrl, std::int32_t itemWidth, std::int32_t itemHeight) {
    WhenSurfaceSet([=](engine::java::JavaObject& bridge) { bridge.Call("playHLS", itemUrl, itemWidth, itemHeight); });
}

void ExoVideoPlayerComponent::PlayComposite(const std::string& itemUrl, const std::string& itemAudioUrl,
                                            std::int32_t itemWidth, std::int32_t itemHeight) {
    WhenSurfaceSet([=](engine::java::JavaObject& bridge) {
        bridge.Call("playComposite", itemUrl, itemAudioUrl, itemWidth, itemHeight);
    });
}

void ExoVideoPlayerComponent::OnTextureReady(const std::shared_ptr<engine::Texture>& texture) {
    // Goes through Presenter(), so a texture that arrives before anyone asked for the presenter
    // creates it.
    Presenter()->OnTextureReady(texture);
}

// Releases the requests held in WhenSurfaceSet; the flag stays set until DropBridge.
void ExoVideoPlayerComponent::OnSurfaceSet() { _surfaceSet = true; }

void ExoVideoPlayerComponent::OnError(const std::string& errorText) {
    // Java's error text is appended as it comes, and subscribers of OnErrorEvent get it without
    // the prefix.
    EventPipe::Post(ShowStatusLabelEvent{"Error on loading video: " + errorText});
    OnErrorEvent.Invoke(errorText);
}

void ExoVideoPlayerComponent::OnLoadingChanged(bool loading) {
    if (loading) {
        EventPipe::Post(ShowStatusLabelEvent{LocalisationProvider::GetResourceString("loading")});
    } else {
        EventPipe::Post(HideStatusLabelEvent{});
    }
    // Raised after the label event, so a status text posted by a subscriber follows the loading
    // text or the hide and is not overwritten by it.
    OnLoadingChangedEvent.Invoke(loading);
}

}  // namespace corvalin
