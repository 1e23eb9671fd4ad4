/*
 * Shows the promotion button for promotional remote items and leads a click on to the app's
 * download. The start checks the session's item, shows the button and binds it; a click opens the
 * window's prompt, and accepting runs the exit from VR and then the download. The end of the video
 * hides the button again.
 */
#include "media/player/PromoButtonComponent.h"

#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/GameObject.h"
#include "media/android/ApplicationManagerWrapperObject.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/PanelButtonBinding.h"
#include "media/player/VideoPlayerComponent.h"
#include "sources/items/VideoItemDescription.h"

namespace corvalin {

PromoButtonComponent::PromoButtonComponent(VRButton* promoButton, VideoPlayerComponent* window,
                                           engine::Transform* bottomRowTransform)
    : _promoButton(promoButton), _window(window), _bottomRowTransform(bottomRowTransform) {}

PromoButtonComponent::PromoButtonComponent(const PromoButtonComponent& other)
    : InjectedBehaviour(other),
      _promoButton(other._promoButton),
      _window(other._window),
      _bottomRowTransform(other._bottomRowTransform) {}

void PromoButtonComponent::Awake() {
    if (_bottomRowTransform) _bottomPanel = BottomPanel::BackRow(_bottomRowTransform.get());
}

void PromoButtonComponent::OnVideoStarted(IVideoPlayer& player) {
    _player = &player;
    std::shared_ptr<IVideoPlayerSession> session = player.Session();
    const std::shared_ptr<VideoItemDescription> item = session ? session->CurrentDescription() : nullptr;
    // Leaves the button as it is, so an ordinary video relies on OnVideoEnded having hidden it
    // after a promotional one.
    if (!item || item->videoWatchType() != VideoWatchType::Remote || !item->IsPromoVideo) return;
    if (_promoButton) _promoButton->gameObject()->SetActive(true);
    engine::Ref<PromoButtonComponent> self(this);
    panel::Rebind(_promoButton, [self] {
        if (self) self->DownloadOvlo();
    });
}

void PromoButtonComponent::OnVideoEnded() {
    if (_promoButton) _promoButton->gameObject()->SetActive(false);
}

void PromoButtonComponent::DownloadOvlo() {
    if (!_window) return;
    CheckDependencies();
    // The prompt's callback holds the navigation and not this component, so it can still run if
    // the component is gone by the time the user accepts.
    std::shared_ptr<Navigation> navigation = _navigation.shared();
    _window->OpenAskPromoWindow([navigation] {
        if (!navigation) return;
        // The download starts only once the exit step has succeeded; a rejected exit skips it.
        IPromiseExtentions::LogCatch(
            navigation->ShowExitVr().Then([] { ApplicationManagerWrapperObject().DownloadOvlo(); }));
    });
}

void PromoButtonComponent::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_promoButton);
    map.Remap(_window);
    map.Remap(_bottomRowTransform);
}

}  // namespace corvalin
