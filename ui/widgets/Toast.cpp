/*
 * ShowText only appends to the current instance's queue; Update takes at most one message a frame
 * from it. The animator's SHOW bool is the gate: Show sets it, which holds back the messages
 * behind, and Hide, reached through OnAnimationEvent, clears it.
 */
#include "ui/widgets/Toast.h"

#include <random>

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

void Toast::Awake() {
    _instance = this;
    _messagesQueue.clear();
    if (_imageContainer) _imageContainer->SetActive(false);
}

void Toast::ShowText(const std::string& text, float duration, std::shared_ptr<engine::Texture> texture) {
    Toast* toast = _instance.get();
    if (!toast) {
        AppLog::w(TAG, "no toast in the scene for: " + text);
        return;
    }
    toast->_messagesQueue.push_back(ToastInfo{text, duration, std::move(texture)});
}

void Toast::Update() {
    // Without an animator the messages stay queued; Show relies on this test when it uses
    // _animator unchecked.
    if (_messagesQueue.empty() || !_animator || _animator->GetBool(SHOW)) return;
    // Moved out before pop_front, which destroys the front element.
    ToastInfo message = std::move(_messagesQueue.front());
    _messagesQueue.pop_front();
    Show(message);
}

void Toast::Show(const ToastInfo& message) {
    if (_text) _text->SetText(message.text);
    if (message.texture) {
        if (_imageContainer) _imageContainer->SetActive(true);
        if (_rawImage) _rawImage->SetTexture(message.texture);
    } else {
        if (_imageContainer) _imageContainer->SetActive(false);
        if (_rawImage) _rawImage->SetTexture(nullptr);
    }
    // A duration of 1.5 gives a speed of about 0.67, so a one-second clip runs for 1.5 s.
    _animator->SetSpeed(1 / message.duration);
    _animator->SetBool(SHOW, true);
}

void Toast::Hide() {
    if (_imageContainer && _imageContainer->activeSelf()) _imageContainer->SetActive(false);
    if (_animator) _animator->SetBool(SHOW, false);
}

void Toast::Ping() {
    static std::minstd_rand random{std::random_device{}()};
    std::uniform_int_distribution<int> number(1, 99);
    ShowText("Ping " + std::to_string(number(random)), 1.5f);
}

bool Toast::OnAnimationEvent(const std::string& functionName) {
    if (functionName != HIDE_EVENT) return false;
    Hide();
    return true;
}

}  // namespace corvalin
