// The local-file back end's scene component: owns the Java player (made with a new texture slot by
// the first player operation after creation or a disable, released when disabled) and runs the type
// detection. Each Recognize has a detector and a ready flag of its own, so a verdict of a detection
// that a close or a newer Recognize replaced is never read as the new file's: a replaced detection
// leaves its promise pending. Main thread only; the detector's listener is called on a Java thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "media/android/ExternalTexture.h"
#include "media/android/IExternalTexturesPool.h"
#include "media/android/VlcPlayerWrapperObject.h"
#include "media/player/VlcVideoPlayer.h"
#include "media/player/VlcVideoPlayerView.h"

namespace corvalin {

class VlcVideoPlayerComponent : public InjectedBehaviour,
                                public VlcVideoPlayerView,
                                public ExternalTexture::ITextureReadyListener {
public:
    static constexpr const char* DETECTOR_CLASS = "com.corvalin.local_video.LocalVideoTypeDetectionHandler";
    static constexpr const char* LOG_TAG = "VlcVideoPlayerComponent";

    // One detection in progress: its Java detector and whether it has reported. Main thread.
    struct Detection {
        engine::java::JavaObject handler;
        bool ready = false;
    };

    // Implements com.corvalin.local_video.LocalVideoTypeDetectionResultListener for one detection:
    // onResult() queues the setting of that detection's flag to the main thread.
    class TypeDetectionResultListener : public engine::java::JavaProxy {
    public:
        static constexpr const char* JAVA_INTERFACE = "com.corvalin.local_video.LocalVideoTypeDetectionResultListener";
        TypeDetectionResultListener(VlcVideoPlayerComponent* component, std::shared_ptr<Detection> detection);

    private:
        engine::Ref<VlcVideoPlayerComponent> _component;
    };

    VlcVideoPlayerComponent() = default;
    VlcVideoPlayerComponent(const VlcVideoPlayerComponent& other) : InjectedBehaviour(other) {}

    const std::shared_ptr<VlcVideoPlayer>& Presenter();

    engine::Promise<std::shared_ptr<LocalVideoItemDescription>> Recognize(
        std::shared_ptr<LocalVideoItemDescription> description) override;
    void PlayCurrentFile(const std::string& itemUrl, bool isHls) override { PlayerWrapper().PlayCurrentFile(itemUrl, isHls); }
    void ResumeVideo() override { PlayerWrapper().Play(); }
    void PauseVideo() override { PlayerWrapper().Pause(); }
    void SetActive(bool active) override { SetObjectActive(active); }
    bool IsPlaying() override { return PlayerWrapper().Playing(); }
    void SetPosition(std::int64_t value) override { PlayerWrapper().SetPosition(value); }
    std::int64_t GetPosition() override { return PlayerWrapper().Position(); }
    std::int64_t GetDuration() override { return PlayerWrapper().Duration(); }

    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) override { Presenter()->OnTextureReady(texture); }
    void OnDisable() override;

    // The Java player now held, and the detection in progress (tests).
    const std::optional<VlcPlayerWrapperObject>& playerWrapper() const { return _playerWrapper; }
    const std::shared_ptr<Detection>& detection() const { return _detection; }

private:
    VlcPlayerWrapperObject& PlayerWrapper();
    // Steps after the detector reported: read, parse and apply its verdict.
    static void ApplyVerdict(Detection& detection, LocalVideoItemDescription& description);

    Inject<IExternalTexturesPool> _externalTexturesPool{this};
    std::optional<VlcPlayerWrapperObject> _playerWrapper;
    std::shared_ptr<Detection> _detection;
    std::shared_ptr<VlcVideoPlayer> _presenter;
};

}  // namespace corvalin
