// The on-screen toast: messages queued with ShowText are shown one after another. Each frame, when
// a message waits and the animator's bool "Show" is clear, the first one is shown: its text, its
// picture (the image container is hidden without one) and the animator's speed set to 1 / duration
// with "Show" set. The show animation ends in an animation event "Hide", which clears "Show", so the
// next message follows a frame later; with a one-second show clip a message stays its duration.
// The toast created last is the one ShowText feeds. Scene component, main thread only.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ToastInfo.h"

namespace corvalin {

class Toast : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* TAG = "Toast";
    static constexpr const char* SHOW = "Show";
    // The animation event that ends the show clip.
    static constexpr const char* HIDE_EVENT = "Hide";

    Toast() = default;
    Toast(engine::Animator* animator, engine::ui::Text* text, engine::ui::RawImage* rawImage,
          engine::GameObject* imageContainer)
        : _animator(animator), _text(text), _rawImage(rawImage), _imageContainer(imageContainer) {}
    Toast(const Toast& other)
        : engine::Component(other), _animator(other._animator), _text(other._text), _rawImage(other._rawImage),
          _imageContainer(other._imageContainer) {}

    // Queues a message on the current toast; the duration must be above 0. Without a toast (before
    // the main scene) the message is dropped with a warning.
    static void ShowText(const std::string& text, float duration, std::shared_ptr<engine::Texture> texture = nullptr);
    static Toast* instance() { return _instance.get(); }

    void Hide();
    // Queues "Ping " and a number from 1 to 99 for 1.5 s (a test action).
    void Ping();
    std::size_t queuedCount() const { return _messagesQueue.size(); }

    void Awake() override;
    void Update() override;
    bool OnAnimationEvent(const std::string& functionName) override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_animator);
        map.Remap(_text);
        map.Remap(_rawImage);
        map.Remap(_imageContainer);
    }

private:
    void Show(const ToastInfo& message);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::RawImage> _rawImage;
    engine::Ref<engine::GameObject> _imageContainer;
    std::deque<ToastInfo> _messagesQueue;
    static inline engine::Ref<Toast> _instance;
};

}  // namespace corvalin
