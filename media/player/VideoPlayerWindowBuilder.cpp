#include "media/player/VideoPlayerWindowBuilder.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "media/player/ExoPlayerBridgeObserver.h"
#include "media/player/ExoVideoPlayerComponent.h"
#include "media/player/VlcVideoPlayerComponent.h"
#include "social/ads/NativeAdViewBuilder.h"
#include "sources/facebook/FacebookApiBridge.h"
#include "sources/vimeo/VimeoApiBridge.h"
#include "sources/youku/YoukuApiBridge.h"
#include "sources/youtube/YoutubeAPIBridge.h"

namespace corvalin {

namespace {

engine::GameObject* Child(const char* name, engine::Transform* parent, bool active) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetActive(active);
    return object;
}

// A source bridge on its own object, after the request component it finds at set-up.
template <typename Bridge, typename... Requests>
Bridge* SourceBridge(const char* name, engine::Transform* parent) {
    engine::GameObject* object = Child(name, parent, true);
    (object->AddComponent<Requests>(), ...);
    return object->AddComponent<Bridge>();
}

}  // namespace

VideoPlayerComponent* VideoPlayerWindowBuilder::Build(engine::Transform* parent, VideoPlayerComponent::SceneValues values) {
    engine::GameObject* window = Child(NAME, parent, false);

    // The status label goes with the streaming back end: it polls that player's buffering.
    engine::GameObject* streamingObject = Child("StreamingPlayer", window->transform(), false);
    auto* streaming = streamingObject->AddComponent<ExoVideoPlayerComponent>();
    engine::GameObject* labelObject = engine::GameObject::Create<engine::RectTransform>("StatusLabel", streamingObject->transform());
    labelObject->SetActive(false);
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    streamingObject->AddComponent<ExoPlayerBridgeObserver>(streaming, label);

    auto* local = Child("LocalPlayer", window->transform(), false)->AddComponent<VlcVideoPlayerComponent>();
    // The engine back end's component is added to this object when it is built.
    engine::GameObject* editor = Child("EditorPlayer", window->transform(), false);

    // The sources' bridges live for the run beside the window, which is hidden between videos; the
    // values may bring their own.
    if (!values.youtubeBridge) values.youtubeBridge = YoutubeAPIBridge::Build(parent);
    if (!values.youkuBridge) values.youkuBridge = SourceBridge<YoukuApiBridge, YoukuRequests>("YoukuApiBridge", parent);
    if (!values.vimeoBridge) values.vimeoBridge = SourceBridge<VimeoApiBridge>("VimeoApiBridge", parent);
    if (!values.facebookBridge) {
        values.facebookBridge = SourceBridge<FacebookApiBridge, FacebookRequests>("FacebookApiBridge", parent);
    }

    values.streaming = streaming;
    values.local = local;
    values.editorBackEnd = editor;
    values.panel = Child("Panel", window->transform(), true);
    values.bottomPanelTransform = Child("BottomPanel", window->transform(), true)->transform();
    if (!values.adReferences.AdView) {
        const NativeAdCard card = NativeAdViewBuilder::Build(window->transform());
        values.adReferences = {card.closeButton, card.view};
    }
    return window->AddComponent<VideoPlayerComponent>(values);
}

}  // namespace corvalin
