// The video player window, scene object "VideoPlayerWindow": the view of the VideoPlayer presenter
// (made on first use over the streaming and local-file back-end components and the advert card,
// kept for the run). It gives the presenter the source bridges and the panel buttons, runs the
// playback's end check once a frame while a video is open, sends the view-time report when an
// online video ends or is closed while playing, closes its modal windows on Back, toggles the
// control panel on clicks that hit nothing, and cancels the advert on Back.
//
// From Open (or a deferred Show) until Close the window is registered on the bus for StopWatchEvent
// and OpenRecommendationEvent and with the input presenter, once each. The current item stays set
// after the video ends (Back from the recommendations replays it) until Close. The bottom row's Back
// waits while the presenter is fetching streams. Scene component, main thread only; the scene
// objects it refers to live for the run.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/events/IEventHandler.h"
#include "core/events/OpenRecommendationEvent.h"
#include "core/events/StopWatchEvent.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "media/player/EyeState.h"
#include "media/player/IVideoPlayerView.h"
#include "media/player/MoPubNativeAdReferencesHolder.h"
#include "media/player/VideoPlayer.h"
#include "net/social/SocialApi.h"
#include "ui/input/AppInput.h"
#include "ui/input/InputObservers.h"
#include "ui/navigation/IBackHandler.h"
#include "ui/navigation/IModalContainedWindow.h"
#include "ui/navigation/IModalViewWindow.h"
#include "ui/navigation/IWindow.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class BottomPanel;
class EditorVideoPlayerComponent;
class ExoVideoPlayerComponent;
class OvloAskWindow;
class RemoteVideoItemDescription;
class ServerApiBridge;
class VideoItemDescription;
class VlcVideoPlayerComponent;

class VideoPlayerComponent : public InjectedBehaviour,
                             public IVideoPlayerView,
                             public IWindow,
                             public IOutsideClickObserver,
                             public IEventHandler<StopWatchEvent>,
                             public IEventHandler<OpenRecommendationEvent>,
                             public IModalContainedWindow,
                             public IBackHandler {
public:
    static constexpr const char* TAG = "VideoPlayerComponent";

    // Scene data; any of it may be absent.
    struct SceneValues {
        ExoVideoPlayerComponent* streaming = nullptr;
        VlcVideoPlayerComponent* local = nullptr;
        // The engine back end: never selected, only ever hidden here.
        EditorVideoPlayerComponent* editor = nullptr;
        ServerApiBridge* youtubeBridge = nullptr;
        ServerApiBridge* youkuBridge = nullptr;
        ServerApiBridge* facebookBridge = nullptr;
        ServerApiBridge* vimeoBridge = nullptr;
        engine::GameObject* panel = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        // Modal windows: scene components implementing IModalViewWindow.
        IModalViewWindow* recommendationsWindow = nullptr;
        IModalViewWindow* qualityWindow = nullptr;
        IModalViewWindow* modeSettingsWindow = nullptr;
        IModalViewWindow* newCommentWindow = nullptr;
        IModalViewWindow* commentsWindow = nullptr;
        OvloAskWindow* ovloAskWindow = nullptr;
        MoPubNativeAdReferencesHolder adReferences;
    };

    VideoPlayerComponent() = default;
    explicit VideoPlayerComponent(const SceneValues& values);
    VideoPlayerComponent(const VideoPlayerComponent&) = delete;
    ~VideoPlayerComponent() override;

    // Made on first use.
    const std::shared_ptr<VideoPlayer>& Presenter();
    // Null until first used.
    const std::shared_ptr<VideoPlayer>& presenter() const { return _presenter; }

    VideoApiBridgeMap VideoApiBridges() override;
    const std::vector<IVideoPlayerButton*>& LocalButtons() override;
    const std::vector<IVideoPlayerButton*>& RemoteButtons() override;

    void Open(std::shared_ptr<VideoItemDescription> description);
    // The projection is applied at once; the stream result's replaces it when the stream starts.
    void Open(std::shared_ptr<VideoItemDescription> description, const EyeState& eyeState);
    void Show() override;
    void Hide() override {}
    void Close() override;
    EnvironmentType Environment() override { return EnvironmentType::VideoEnvironment; }
    void Click() override;
    void OnEvent(StopWatchEvent message) override { SendStopWatch(message.IsPlaying); }
    // Opens the recommendations window with an online item; nothing without the window.
    void OnEvent(OpenRecommendationEvent message) override;
    bool TryCloseModalWindows() override;
    void OnBack() override;

    // Opens the companion-app prompt with the action; nothing without the prompt.
    void OpenAskPromoWindow(std::function<void()> onAccept);
    // Open the mode settings window on the spheres and the quality window on the session; nothing
    // while the scene has no such window.
    void OpenModalModeSettingsWindow(VideoSpheres* spheres);
    void OpenModalQualityWindow(std::shared_ptr<IVideoPlayerSession> session);
    // Open the comments window on the item, and the compose window on the session's video, stream
    // and playback snapshot (a comment added reloads the comments strip's timeline); nothing while
    // the scene has no such window, or without a stream playing.
    void OpenModalCommentsWindow(std::shared_ptr<RemoteVideoItemDescription> description);
    void OpenModalNewCommentWindow();

    // The view-time report of the session's online item (nothing for a local one).
    void SendStopWatch(bool isPlaying);

    // The item opened last, kept until Close.
    const std::shared_ptr<VideoItemDescription>& description() const { return _currentItem; }
    // The projection given with the last opening, if it brought one; cleared by Close.
    const std::optional<EyeState>& eyeState() const { return _openedEyeState; }
    engine::GameObject* panel() const { return _panel.get(); }
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartOnce();
    void Register();
    void Unregister();
    void SubscribeEndHandler();
    void RemoveEndHandler();
    void OnVideoEnded();
    bool IsPlaying();
    static IModalViewWindow* ModalOf(const engine::Ref<engine::Component>& component);
    static void Deactivate(const engine::Ref<engine::Component>& component);
    void CollectButtons();

    engine::Ref<ExoVideoPlayerComponent> _streaming;
    engine::Ref<VlcVideoPlayerComponent> _local;
    engine::Ref<EditorVideoPlayerComponent> _editor;
    engine::Ref<ServerApiBridge> _youtubeBridge;
    engine::Ref<ServerApiBridge> _youkuBridge;
    engine::Ref<ServerApiBridge> _facebookBridge;
    engine::Ref<ServerApiBridge> _vimeoBridge;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<engine::Component> _recommendationsWindow;
    engine::Ref<engine::Component> _qualityWindow;
    engine::Ref<engine::Component> _modeSettingsWindow;
    engine::Ref<engine::Component> _newCommentWindow;
    engine::Ref<engine::Component> _commentsWindow;
    engine::Ref<OvloAskWindow> _ovloAskWindow;
    MoPubNativeAdReferencesHolder _adReferences;

    Inject<AppInput> _appInput{this};
    Inject<SocialApi> _socialApi{this};
    Inject<Navigation> _navigation{this};

    std::vector<engine::Ref<engine::Component>> _modalWindows;
    std::shared_ptr<VideoItemDescription> _currentItem;
    std::optional<EyeState> _openedEyeState;
    std::shared_ptr<VideoPlayer> _presenter;
    std::vector<IVideoPlayerButton*> _buttons;
    bool _buttonsCollected = false;
    bool _started = false;
    // The end handler's playback and token; null while none is subscribed.
    std::shared_ptr<IVideoPlayback> _endHandlerPlayback;
    engine::EventToken _endHandlerToken = 0;
    std::unique_ptr<BottomPanel> _bottomPanel;
};

}  // namespace corvalin
