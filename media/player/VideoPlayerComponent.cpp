/*
 * Forwards openings, closings and clicks in the player window to a lazily made presenter, and
 * keeps the window-side state that goes with them: the current item, the bus and input
 * registrations, and one end-of-video subscription. Open registers the window, hands the item to
 * the presenter and then subscribes to the playback the presenter holds; a Show with a deferred
 * result takes the same path. Close undoes this in order, starting with the report that needs the
 * session still playing. StartOnce has to run before the modal window list is used, and both
 * OnEnable and Register reach it. The back ends and windows are optional scene references, so they
 * are tested before use.
 */
#include "media/player/VideoPlayerComponent.h"

#include <string>
#include <utility>

#include "core/async/AppLog.h"
#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/VideoPlayerClosed.h"
#include "engine/kernel/Exceptions.h"
#include "media/player/EditorVideoPlayerComponent.h"
#include "media/player/ExoVideoPlayerComponent.h"
#include "media/player/IVideoPlayerButton.h"
#include "media/player/ModeSettingsWindow.h"
#include "media/player/QualityWindow.h"
#include "media/player/VlcVideoPlayerComponent.h"
#include "net/social/SocialApi.h"
#include "social/comments/AppCommentsPanel.h"
#include "social/comments/CommentsWindow.h"
#include "social/comments/NewCommentWindow.h"
#include "sources/common/ServerApiBridge.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "sources/recommendations/RecommendationsWindow.h"
#include "ui/input/AppInput.h"
#include "ui/navigation/Navigation.h"
#include "ui/navigation/OvloAskWindow.h"
#include "ui/widgets/BottomButtons.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

namespace {

// A cross-cast: the modal interface is not itself a component, so the scene object behind it is
// found at run time and ModalOf later casts back. A null window gives a null result. The
// constructor calls this, so the windows passed in must already be constructed.
engine::Ref<engine::Component> ComponentOf(IModalViewWindow* window) {
    return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(window));
}

}  // namespace

VideoPlayerComponent::VideoPlayerComponent(const SceneValues& values)
    : _streaming(values.streaming),
      _local(values.local),
      _editor(values.editor),
      _youtubeBridge(values.youtubeBridge),
      _youkuBridge(values.youkuBridge),
      _facebookBridge(values.facebookBridge),
      _vimeoBridge(values.vimeoBridge),
      _panel(values.panel),
      _bottomPanelTransform(values.bottomPanelTransform),
      _recommendationsWindow(ComponentOf(values.recommendationsWindow)),
      _qualityWindow(ComponentOf(values.qualityWindow)),
      _modeSettingsWindow(ComponentOf(values.modeSettingsWindow)),
      _newCommentWindow(ComponentOf(values.newCommentWindow)),
      _commentsWindow(ComponentOf(values.commentsWindow)),
      _ovloAskWindow(values.ovloAskWindow),
      _adReferences(values.adReferences) {}

// Defined here because the header only forward-declares BottomPanel, and the unique_ptr to it
// needs the complete type to delete it.
VideoPlayerComponent::~VideoPlayerComponent() = default;

// Throws when either back end is absent, so Open and StartOnce test both before calling. The
// presenter receives this component as its view by reference, which means the component must
// outlive it.
const std::shared_ptr<VideoPlayer>& VideoPlayerComponent::Presenter() {
    if (!_presenter) {
        if (!_streaming || !_local) throw engine::InvalidOperationException("the player window has no back ends");
        _presenter = VideoPlayer::Create(*this, _streaming->Presenter(), _adReferences, _local->Presenter());
    }
    return _presenter;
}

VideoApiBridgeMap VideoPlayerComponent::VideoApiBridges() {
    VideoApiBridgeMap bridges;
    auto add = [&](const char* type, const engine::Ref<ServerApiBridge>& bridge) {
        // An absent bridge gets no entry rather than a null one: with only the youtube and vimeo
        // bridges set, the map holds two keys.
        if (bridge) bridges[type] = bridge.get();
    };
    add("youtube", _youtubeBridge);
    add("youku", _youkuBridge);
    add("facebook", _facebookBridge);
    add("vimeo", _vimeoBridge);
    return bridges;
}

// Searches the children once and keeps raw pointers, so a button added to the window later is not
// picked up and a collected one has to stay alive. The separate flag keeps a window without
// buttons from being searched again at each call.
void VideoPlayerComponent::CollectButtons() {
    if (_buttonsCollected) return;
    _buttonsCollected = true;
    for (engine::Component* component : gameObject()->GetComponentsInChildren<engine::Component>(false)) {
        if (auto* button = dynamic_cast<IVideoPlayerButton*>(component)) _buttons.push_back(button);
    }
}

const std::vector<IVideoPlayerButton*>& VideoPlayerComponent::LocalButtons() {
    CollectButtons();
    return _buttons;
}

const std::vector<IVideoPlayerButton*>& VideoPlayerComponent::RemoteButtons() {
    CollectButtons();
    return _buttons;
}

void VideoPlayerComponent::OnEnable() {
    InjectedBehaviour::OnEnable();
    StartOnce();
}

void VideoPlayerComponent::StartOnce() {
    if (_started) return;
    // Set before the work below, so a nested call, such as Register activating the object and
    // OnEnable running in turn, returns at once.
    _started = true;
    CheckDependencies();
    // The order here is the order in which TryCloseModalWindows closes them. Absent windows stay
    // in the list as empty references, which ModalOf turns into null.
    _modalWindows = {_recommendationsWindow, _qualityWindow,    _modeSettingsWindow,
                     _newCommentWindow,      _commentsWindow,   engine::Ref<engine::Component>(_ovloAskWindow.get())};
    // Tested only on the first start: if the buttons are not in the container by then, the window
    // has no bottom panel for the rest of its life.
    if (Container::GetInstance<BottomButtons>()) {
        engine::Ref<VideoPlayerComponent> self(this);
        engine::Transform* anchor = _bottomPanelTransform ? _bottomPanelTransform.get() : transform();
        // The condition is true when no fetch is running, which includes the time before the
        // presenter exists.
        _bottomPanel = std::make_unique<BottomPanel>(anchor, [self] {
            return !self || !self->_presenter || !self->_presenter->FetchingStreams();
        });
        _bottomPanel->CreateButtons();
    }
    if (_streaming && _local) Presenter()->Init();
}

void VideoPlayerComponent::Update() {
    // A closed video's back end is hidden; asking it would make its Java player again.
    if (_presenter && _presenter->IsOpen()) _presenter->Playback()->Update();
}

void VideoPlayerComponent::OnDestroy() { Unregister(); }

void VideoPlayerComponent::Register() {
    SetObjectActive(true);
    StartOnce();
    // Unregistering first makes repeated calls harmless: Open can run again without a Close
    // between, and one StopWatchEvent must still produce one report.
    EventPipe::Unregister<StopWatchEvent>(this);
    EventPipe::Unregister<OpenRecommendationEvent>(this);
    EventPipe::Register<StopWatchEvent>(this);
    EventPipe::Register<OpenRecommendationEvent>(this);
    if (_appInput) {
        _appInput->UnregisterObserver(this);
        _appInput->RegisterObserver(this);
    }
}

void VideoPlayerComponent::Unregister() {
    EventPipe::Unregister<StopWatchEvent>(this);
    EventPipe::Unregister<OpenRecommendationEvent>(this);
    if (_appInput) _appInput->UnregisterObserver(this);
}

void VideoPlayerComponent::Open(std::shared_ptr<VideoItemDescription> description) {
    AppLog::d(TAG, "Usual way to open video detected");
    _openedEyeState.reset();
    _currentItem = description;
    Register();
    // Without both back ends the window is still activated, registered and given its current item,
    // but nothing plays.
    if (!_streaming || !_local) return;
    Presenter()->OpenVideo(description);
    // Subscribed after OpenVideo because the presenter's playback depends on the item's watch
    // type; done earlier, the handler could land on the previous item's playback.
    SubscribeEndHandler();
    if (description && description->IsPromoVideo && _panel) _panel->SetActive(false);
}

void VideoPlayerComponent::Open(std::shared_ptr<VideoItemDescription> description, const EyeState& eyeState) {
    AppLog::d(TAG, "More infrequent way to open video detected");
    if (_streaming && _local) {
        if (std::shared_ptr<VideoSpheres> spheres = Presenter()->VideoSpheres()) spheres->SetEyeState(eyeState);
    }
    Open(std::move(description));
    // Stored after the plain Open, which clears the field as its first step.
    _openedEyeState = eyeState;
}

void VideoPlayerComponent::Show() {
    if (!_presenter) return;
    AppLog::d(TAG, std::string("Shown video player. Just opened? ") + (_presenter->JustOpened() ? "yes" : "no"));
    // The presenter reports a deferred result only while its just-opened flag is clear. A show
    // with the flag still set therefore goes to the other branch and only clears it, and the
    // result is resumed by a later show.
    if (_presenter->HavingDeferredStreamResult()) {
        AppLog::d(TAG, "Having deferred video item description");
        // Copied before the resume, since the accessor returns a reference to the presenter's own
        // field.
        _currentItem = _presenter->DeferredVideoItemDescription();
        Register();
        _presenter->ResumeDeferredPlay();
        SubscribeEndHandler();
    } else {
        _presenter->ResetJustOpenedFlag();
    }
}

// Callers must have made the presenter already. The playback is kept with the token because the
// presenter can switch between the remote and local one, and the token has to go back to the
// playback that issued it.
void VideoPlayerComponent::SubscribeEndHandler() {
    RemoveEndHandler();
    _endHandlerPlayback = _presenter->Playback();
    if (!_endHandlerPlayback) return;
    engine::Ref<VideoPlayerComponent> self(this);
    _endHandlerToken = _endHandlerPlayback->AddOnVideoEnded([self] {
        if (self) self->OnVideoEnded();
    });
}

void VideoPlayerComponent::RemoveEndHandler() {
    if (_endHandlerPlayback) _endHandlerPlayback->RemoveOnVideoEnded(_endHandlerToken);
    _endHandlerPlayback.reset();
    _endHandlerToken = 0;
}

// Works once per subscription; the next Open or deferred Show subscribes again. The current item
// is left set.
void VideoPlayerComponent::OnVideoEnded() {
    RemoveEndHandler();
    Deactivate(_modeSettingsWindow);
    Deactivate(_qualityWindow);
}

void VideoPlayerComponent::Deactivate(const engine::Ref<engine::Component>& component) {
    if (IModalViewWindow* modal = ModalOf(component)) {
        // Switches the object off directly, without going through the window's own Close.
        if (engine::GameObject* object = modal->SceneObject(); object && object->activeSelf()) object->SetActive(false);
    }
}

IModalViewWindow* VideoPlayerComponent::ModalOf(const engine::Ref<engine::Component>& component) {
    return component ? dynamic_cast<IModalViewWindow*>(component.get()) : nullptr;
}

bool VideoPlayerComponent::IsPlaying() {
    return _presenter && _presenter->IsOpen() && _presenter->Playback()->IsPlaying();
}

void VideoPlayerComponent::Close() {
    // Reported before CloseVideo, while the session still describes the running video.
    // Unregistering next means a StopWatchEvent posted during the rest of the closing adds no
    // second report from this window.
    if (IsPlaying()) SendStopWatch(true);
    Unregister();
    if (_presenter) _presenter->CloseVideo();
    if (_local) _local->gameObject()->SetActive(false);
    if (_streaming) _streaming->gameObject()->SetActive(false);
    if (_editor) _editor->gameObject()->SetActive(false);
    EventPipe::Post(VideoPlayerClosed{});
    _currentItem.reset();
    _openedEyeState.reset();
    RemoveEndHandler();
}

void VideoPlayerComponent::Click() {
    for (const auto& window : _modalWindows) {
        IModalViewWindow* modal = ModalOf(window);
        // A click while a modal window is showing leaves the panel as it is.
        if (modal && modal->SceneObject() && modal->SceneObject()->activeSelf()) return;
    }
    if (_currentItem && !_currentItem->IsPromoVideo && _panel) _panel->SetActive(!_panel->activeSelf());
}

void VideoPlayerComponent::OnEvent(OpenRecommendationEvent message) {
    auto* window = dynamic_cast<RecommendationsWindow*>(_recommendationsWindow.get());
    auto item = std::dynamic_pointer_cast<RemoteVideoItemDescription>(message.VideoItemDescription);
    // The cast gives null for an item that is not a remote one, and the event is then ignored.
    if (window && item) window->Open(std::move(item));
}

bool VideoPlayerComponent::TryCloseModalWindows() {
    bool closed = false;
    for (const auto& window : _modalWindows) {
        IModalViewWindow* modal = ModalOf(window);
        if (!modal || !modal->SceneObject() || !modal->SceneObject()->activeSelf()) continue;
        // Replays the item before the recommendations window closes. The argument is passed by
        // value, so Open can assign the same field. The list being walked is not rebuilt, because
        // StartOnce has already run whenever it has entries.
        if (window == _recommendationsWindow) Open(_currentItem);
        modal->Close();
        closed = true;
    }
    return closed;
}

void VideoPlayerComponent::OnBack() {
    if (_presenter) _presenter->OnBack();
}

void VideoPlayerComponent::OpenAskPromoWindow(std::function<void()> onAccept) {
    if (_ovloAskWindow) _ovloAskWindow->Open(std::move(onAccept));
}

void VideoPlayerComponent::OpenModalModeSettingsWindow(VideoSpheres* spheres) {
    // A window of another type is treated like an absent one; the quality, comments and new
    // comment windows are handled the same way.
    if (auto* window = dynamic_cast<ModeSettingsWindow*>(_modeSettingsWindow.get())) window->Open(spheres);
}

void VideoPlayerComponent::OpenModalQualityWindow(std::shared_ptr<IVideoPlayerSession> session) {
    if (auto* window = dynamic_cast<QualityWindow*>(_qualityWindow.get())) window->Open(std::move(session));
}

void VideoPlayerComponent::OpenModalCommentsWindow(std::shared_ptr<RemoteVideoItemDescription> description) {
    if (auto* window = dynamic_cast<CommentsWindow*>(_commentsWindow.get())) window->Open(std::move(description));
}

void VideoPlayerComponent::OpenModalNewCommentWindow() {
    auto* window = dynamic_cast<NewCommentWindow*>(_newCommentWindow.get());
    std::shared_ptr<IVideoPlayerSession> session = _presenter ? _presenter->Session() : nullptr;
    // The index must name an existing stream before CurrentVideoStream is asked: with three
    // streams, 2 passes and 3 returns, and with no streams even 0 returns.
    if (!window || !session || session->CurrentVideoStreamIndex() >= session->VideoStreams().size()) return;
    engine::Ref<AppCommentsPanel> strip(gameObject()->GetComponentInChildren<AppCommentsPanel>(true));
    window->Open(std::dynamic_pointer_cast<RemoteVideoItemDescription>(session->CurrentDescription()),
                 session->CurrentVideoStream(), session->CurrentPlayingInfo(), [strip] {
                     if (strip) strip->RequestCommentsTimeline();
                 });
}

void VideoPlayerComponent::SendStopWatch(bool isPlaying) {
    std::shared_ptr<IVideoPlayerSession> session = _presenter ? _presenter->Session() : nullptr;
    if (!session || !session->CurrentDescription() ||
        session->CurrentDescription()->videoWatchType() != VideoWatchType::Remote) {
        return;
    }
    auto item = std::dynamic_pointer_cast<RemoteVideoItemDescription>(session->CurrentDescription());
    // Run again here so that the API dependency is looked up before the test below, whichever path
    // led to the report.
    CheckDependencies();
    if (!item || !_socialApi) return;
    PlayingInfo info = session->CurrentPlayingInfo();
    // Changes a local copy: the caller's flag replaces the session's own playing state, and the
    // projection comes from the spheres as they are now.
    info.IsPlaying = isPlaying;
    if (std::shared_ptr<VideoSpheres> spheres = _presenter->VideoSpheres()) {
        info.StereoMode = spheres->EyeState().StereoVideoType;
        info.IsPanoramic = spheres->EyeState().IsPanoramic;
    }
    // Stays empty when the index names no stream; the report is still sent, unlike the new comment
    // window, which does not open.
    std::optional<VideoStream> stream;
    if (session->CurrentVideoStreamIndex() < session->VideoStreams().size()) stream = session->CurrentVideoStream();
    _socialApi->RequestSendStopWatch(
        [](bool sent) { AppLog::d(TAG, std::string("StopWatch sent: ") + (sent ? "True" : "False")); },
        item->schemeId(), *item, stream, info, info.Position,
        [](const std::string& error) { AppLog::e(TAG, "StopWatch send error: " + engine::Clip(error)); });
}

}  // namespace corvalin
