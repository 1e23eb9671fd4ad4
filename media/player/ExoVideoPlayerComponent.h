// The streaming back end's scene component: owns the Java player
// (com.corvalin.exoplayer.ExoPlayerBridge), its texture slot and its listener, and is the
// presenter's view. The Java player is made by the first call into it after the component was
// created or disabled (in practice the player's or the status label's per-frame poll); disabling or
// destroying the component destroys and releases it. Play and switch calls wait until that player
// reports its surface and then go in the order they were made. Callbacks of a player that has since
// been dropped are ignored. Main thread only; the listener proxy is called on Java threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "engine/kernel/Event.h"
#include "media/android/ExternalTexture.h"
#include "media/android/IExternalTexturesPool.h"
#include "media/player/ExoPlayerPlayBackParameters.h"
#include "media/player/ExoPlayerPositionDiscontinuity.h"
#include "media/player/ExoPlayerRepeatMode.h"
#include "media/player/ExoVideoPlayer.h"
#include "media/player/IExoPlayerBridgeListener.h"
#include "media/player/IExoVideoPlayerView.h"

namespace corvalin {

class ExoVideoPlayerComponent : public InjectedBehaviour,
                                public IExoVideoPlayerView,
                                public ExternalTexture::ITextureReadyListener,
                                public IExoPlayerBridgeListener {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.exoplayer.ExoPlayerBridge";

    // Implements com.corvalin.exoplayer.ExoPlayerBridgeListener for one Java player: each call is
    // queued to the main thread and reaches the component only while that player is its current one.
    class ExoPlayerBridgeListener : public engine::java::JavaProxy {
    public:
        static constexpr const char* JAVA_INTERFACE = "com.corvalin.exoplayer.ExoPlayerBridgeListener";
        ExoPlayerBridgeListener(ExoVideoPlayerComponent* component, std::uint64_t bridge);

    private:
        struct Link {
            engine::Ref<ExoVideoPlayerComponent> component;
            std::uint64_t bridge;
        };
        template <typename... Args>
        void Forward(std::string method, void (IExoPlayerBridgeListener::*callback)(Args...));
        std::shared_ptr<const Link> _link;
    };

    ExoVideoPlayerComponent() = default;
    ExoVideoPlayerComponent(const ExoVideoPlayerComponent& other) : InjectedBehaviour(other) {}

    const std::shared_ptr<ExoVideoPlayer>& Presenter();

    engine::EventToken AddOnPlayerReady(std::function<void()> handler) override { return OnPlayerReadyEvent.Add(std::move(handler)); }
    void RemoveOnPlayerReady(engine::EventToken token) override { OnPlayerReadyEvent.Remove(token); }
    bool IsPlaying() override;
    void SetIsPlaying(bool playing) override;
    std::int64_t CurrentTime() override;
    std::int64_t VideoLength() override;
    void SwitchHLS(const std::string& itemUrl, std::int32_t itemWidth, std::int32_t itemHeight) override;
    void SwitchComposite(const std::string& itemUrl, const std::string& itemAudioUrl, std::int32_t itemWidth,
                         std::int32_t itemHeight) override;
    void PlayHLS(const std::string& itemUrl, std::int32_t itemWidth, std::int32_t itemHeight) override;
    void PlayComposite(const std::string& itemUrl, const std::string& itemAudioUrl, std::int32_t itemWidth,
                       std::int32_t itemHeight) override;
    // Hiding the object disables the component, which drops the Java player.
    void SetActive(bool active) override { SetObjectActive(active); }
    void SetTime(std::int64_t time) override;
    bool IsBuffering();

    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) override;

    void OnSurfaceSet() override;
    void OnPlayerReady() override { OnPlayerReadyEvent.Invoke(); }
    void OnPlaybackParametersChanged(float speed, float pitch, bool skipSilence) override {
        OnPlayBackParametersChanged.Invoke(ExoPlayerPlayBackParameters{speed, pitch, skipSilence});
    }
    void OnSeekProcessed() override { OnSeekProcessedEvent.Invoke(); }
    void OnError(const std::string& errorText) override;
    void OnLoadingChanged(bool loading) override;
    void OnShuffleModeChanged(bool enabled) override { OnShuffleModeChangedEvent.Invoke(enabled); }
    void OnPeriodChangedPositionDiscontinuity() override { Discontinued(ExoPlayerPositionDiscontinuity::PeriodChanged); }
    void OnAdvertisementEnterPositionDiscontinuity() override {
        Discontinued(ExoPlayerPositionDiscontinuity::AdvertisementEnter);
    }
    void OnSeekOccuredPositionDiscontinuity() override { Discontinued(ExoPlayerPositionDiscontinuity::SeekOccured); }
    void OnSeekAdjustedPositionDiscontinuity() override { Discontinued(ExoPlayerPositionDiscontinuity::SeekAdjusted); }
    void OnInternalPositionDiscontinuity() override { Discontinued(ExoPlayerPositionDiscontinuity::InternalMediaPurpose); }
    void OnRepeatModeSetOff() override { OnRepeatModeChanged.Invoke(ExoPlayerRepeatMode::Off); }
    void OnRepeatModeSetOne() override { OnRepeatModeChanged.Invoke(ExoPlayerRepeatMode::One); }
    void OnRepeatModeSetAll() override { OnRepeatModeChanged.Invoke(ExoPlayerRepeatMode::All); }
    void OnVideoPrepared() override { OnVideoPreparedEvent.Invoke(); }
    void OnVideoReset() override { OnVideoResetEvent.Invoke(); }
    void OnTimelineChanged() override {}

    void OnDisable() override { DropBridge(); }
    void OnDestroy() override { DropBridge(); }

    // The Java player now held (null when none); surface reported by it.
    const engine::java::JavaObject& bridge() const { return _bridge; }
    bool surfaceSet() const { return _surfaceSet; }

    engine::Event<> OnPlayerReadyEvent;
    engine::Event<ExoPlayerPlayBackParameters> OnPlayBackParametersChanged;
    engine::Event<> OnSeekProcessedEvent;
    engine::Event<const std::string&> OnErrorEvent;
    engine::Event<bool> OnLoadingChangedEvent;
    engine::Event<bool> OnShuffleModeChangedEvent;
    engine::Event<ExoPlayerRepeatMode> OnRepeatModeChanged;
    engine::Event<ExoPlayerPositionDiscontinuity> OnPositionDiscontinued;
    engine::Event<> OnVideoPreparedEvent;
    engine::Event<> OnVideoResetEvent;

private:
    engine::java::JavaObject& Bridge();
    void DropBridge();
    // Runs `call` on the Java player once it has reported its surface; a failure is logged.
    void WhenSurfaceSet(std::function<void(engine::java::JavaObject&)> call);
    void Discontinued(ExoPlayerPositionDiscontinuity kind) { OnPositionDiscontinued.Invoke(kind); }

    Inject<IExternalTexturesPool> _externalTexturesPool{this};
    engine::java::JavaObject _bridge;
    std::uint64_t _bridgeNumber = 0;  // which Java player the listener calls belong to
    bool _surfaceSet = false;
    std::shared_ptr<ExoVideoPlayer> _presenter;
};

}  // namespace corvalin
