// The panel's promotion button, shown only while a promotional online video plays: it offers the
// companion app through the window's prompt; accepting leaves VR (the navigator's exit step) and
// then sends the user to install the app. Its bottom row holds only the row's own Back. Scene
// component, main thread only.
#pragma once

#include <memory>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "media/player/IVideoPlayerButton.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class VideoPlayerComponent;

class PromoButtonComponent : public InjectedBehaviour, public IVideoPlayerButton {
public:
    PromoButtonComponent() = default;
    PromoButtonComponent(VRButton* promoButton, VideoPlayerComponent* window, engine::Transform* bottomRowTransform);
    PromoButtonComponent(const PromoButtonComponent& other);

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::Remote; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override;
    void OnBeforeRequestStream() override {}

    void DownloadOvlo();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    Inject<Navigation> _navigation{this};
    engine::Ref<VRButton> _promoButton;
    engine::Ref<VideoPlayerComponent> _window;
    engine::Ref<engine::Transform> _bottomRowTransform;
    std::unique_ptr<BottomPanel> _bottomPanel;
    IVideoPlayer* _player = nullptr;
};

}  // namespace corvalin
