/*
 * Assembles the player window from its back ends, source bridges, modal windows, panel and advert
 * card. All of it is gathered in one set of scene values, which must be complete before the window
 * component is created from it. Only then can the comment strip and the control panel be built,
 * since both take that component. The window object is inactive throughout, so nothing under it
 * shows during the assembly.
 */
#include "media/player/VideoPlayerWindowBuilder.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "media/player/EditorVideoPlayerComponent.h"
#include "media/player/ExoPlayerBridgeObserver.h"
#include "media/player/ExoVideoPlayerComponent.h"
#include "media/player/VideoPlayerPanelBuilder.h"
#include "media/player/VlcVideoPlayerComponent.h"
#include "social/ads/NativeAdViewBuilder.h"
#include "social/comments/AppCommentsPanel.h"
#include "social/comments/CommentsScreensBuilder.h"
#include "social/reactions/ReactionSprites.h"
#include "sources/facebook/FacebookApiBridge.h"
#include "sources/recommendations/RecommendationsWindowBuilder.h"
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
    // The fold adds the request components from left to right, ahead of the bridge. With no
    // request types, as for VimeoApiBridge, it adds nothing and the object carries the bridge
    // alone.
    engine::GameObject* object = Child(name, parent, true);
    (object->AddComponent<Requests>(), ...);
    return object->AddComponent<Bridge>();
}

}  // namespace

// The values are taken by copy, so what the builder fills in does not reach the caller's own
// struct.
VideoPlayerComponent* VideoPlayerWindowBuilder::Build(engine::Transform* parent, VideoPlayerComponent::SceneValues values,
                                                      std::shared_ptr<const ReactionSprites> reactionSprites) {
    engine::GameObject* window = Child(NAME, parent, false);

    // The status label goes with the streaming back end: it polls that player's buffering.
    engine::GameObject* streamingObject = Child("StreamingPlayer", window->transform(), false);
    auto* streaming = streamingObject->AddComponent<ExoVideoPlayerComponent>();
    // Created with a RectTransform, unlike the plain objects from Child, because it carries a UI
    // text.
    engine::GameObject* labelObject = engine::GameObject::Create<engine::RectTransform>("StatusLabel", streamingObject->transform());
    labelObject->SetActive(false);
    auto* label = labelObject->AddComponent<engine::ui::Text>();
    streamingObject->AddComponent<ExoPlayerBridgeObserver>(streaming, label);

    auto* local = Child("LocalPlayer", window->transform(), false)->AddComponent<VlcVideoPlayerComponent>();
    // This back end makes its own object, so it is hidden afterwards instead of through Child.
    EditorVideoPlayerComponent* editor = EditorVideoPlayerComponent::Build(window->transform());
    editor->gameObject()->SetActive(false);

    // The sources' bridges live for the run beside the window, which is hidden between videos; the
    // values may bring their own.
    if (!values.youtubeBridge) values.youtubeBridge = YoutubeAPIBridge::Build(parent);
    if (!values.youkuBridge) values.youkuBridge = SourceBridge<YoukuApiBridge, YoukuRequests>("YoukuApiBridge", parent);
    if (!values.vimeoBridge) values.vimeoBridge = SourceBridge<VimeoApiBridge>("VimeoApiBridge", parent);
    if (!values.facebookBridge) {
        values.facebookBridge = SourceBridge<FacebookApiBridge, FacebookRequests>("FacebookApiBridge", parent);
    }

    // These five fields are set without a test, so anything the caller put there is replaced; the
    // bridges, modal windows and advert card are filled only where missing.
    values.streaming = streaming;
    values.local = local;
    values.editor = editor;
    values.panel = Child("Panel", window->transform(), true);
    values.bottomPanelTransform = Child("BottomPanel", window->transform(), true)->transform();
    // BuildModals writes both windows, so it runs only when neither was brought. A caller who
    // brings just one keeps it, and the other stays null.
    if (!values.modeSettingsWindow && !values.qualityWindow) VideoPlayerPanelBuilder::BuildModals(window, values);
    // One set of reaction pictures for every reaction display of the window (the caller's, when given).
    if (!reactionSprites) reactionSprites = ReactionSprites::LoadResources();
    CommentsScreensBuilder::BuildModals(window, values, reactionSprites);
    if (!values.recommendationsWindow) values.recommendationsWindow = RecommendationsWindowBuilder::Build(window);
    // The view alone decides: a close button brought without a view is replaced together with it,
    // so button and view come from the same card.
    if (!values.adReferences.AdView) {
        const NativeAdCard card = NativeAdViewBuilder::Build(window->transform());
        values.adReferences = {card.closeButton, card.view};
    }
    // Nothing reads the values after this line, so a new field has to be filled above it.
    auto* component = window->AddComponent<VideoPlayerComponent>(values);
    // The strip is built first, as an argument, because the panel's comments button needs it.
    VideoPlayerPanelBuilder::BuildPanel(component, CommentsScreensBuilder::BuildStrip(component, reactionSprites),
                                        reactionSprites);
    return component;
}

}  // namespace corvalin
