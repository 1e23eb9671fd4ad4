// The small message popup of the profile screens: a text and a close button that hides the popup's
// object. Scene component, main thread only.
#pragma once

#include <string>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class ProfilePopupMessage : public engine::Component {
public:
    ProfilePopupMessage() = default;
    ProfilePopupMessage(engine::ui::Text* message, VRButton* closeButton)
        : _message(message), _closeButton(closeButton) {}
    ProfilePopupMessage(const ProfilePopupMessage& other)
        : engine::Component(other), _message(other._message), _closeButton(other._closeButton) {}

    // Puts the text into the label when there is one.
    void SetMessage(const std::string& text) {
        if (_message) _message->SetText(text);
    }
    engine::ui::Text* message() const { return _message.get(); }
    VRButton* closeButton() const { return _closeButton.get(); }

    // The close button's click deactivates the popup's object.
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_message);
        map.Remap(_closeButton);
    }

private:
    engine::Ref<engine::ui::Text> _message;
    engine::Ref<VRButton> _closeButton;
};

}  // namespace corvalin
