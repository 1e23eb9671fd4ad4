// The panel's bookmark button, for online items of a logged-in user on a platform with bookmarks:
// asks whether the item is bookmarked, then shows the button with the matching picture (Hover
// bookmarked, Normal not); a click adds or removes the bookmark at once and toasts the success. A
// refused add or remove puts the state and the picture back and is logged. Answers that arrive after
// the video ended change nothing. Scene component, main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "core/config/IConfiguration.h"
#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "media/player/IVideoPlayerButton.h"
#include "media/player/IVideoPlayerSession.h"
#include "net/login/ILoginManager.h"
#include "net/social/SocialApi.h"
#include "ui/input/FocusableButtonSprites.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class RemoteVideoItemDescription;

class BookmarksButtonComponent : public InjectedBehaviour, public IVideoPlayerButton {
public:
    static constexpr const char* TAG = "BookmarksButtonComponent";
    static constexpr float TOAST_SECONDS = 1.5f;

    BookmarksButtonComponent() = default;
    BookmarksButtonComponent(VRButton* button, engine::ui::Image* image, FocusableButtonSprites sprites)
        : _button(button), _image(image), _sprites(std::move(sprites)) {}
    BookmarksButtonComponent(const BookmarksButtonComponent& other)
        : InjectedBehaviour(other), _button(other._button), _image(other._image), _sprites(other._sprites) {}

    corvalin::VideoWatchType VideoWatchType() const override { return VideoWatchType::Remote; }
    void OnVideoStarted(IVideoPlayer& player) override;
    void OnVideoEnded() override;
    void OnBeforeRequestStream() override {}

    bool bookmarked() const { return _bookmarked; }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_button);
        map.Remap(_image);
    }

private:
    void Check();
    void OnClick();
    void SetBookmarked(bool bookmarked);
    void ShowButton(bool shown);
    // Runs `action` only while the video it was made for is still the one shown.
    std::function<void()> WhileCurrent(std::function<void(BookmarksButtonComponent&)> action);

    Inject<ILoginManager> _loginManager{this};
    Inject<SocialApi> _socialApi{this};
    Inject<IConfiguration> _configuration{this};
    engine::Ref<VRButton> _button;
    engine::Ref<engine::ui::Image> _image;
    FocusableButtonSprites _sprites;
    std::shared_ptr<IVideoPlayerSession> _session;
    std::shared_ptr<RemoteVideoItemDescription> _item;
    bool _bookmarked = false;
    std::uint64_t _video = 0;
};

}  // namespace corvalin
