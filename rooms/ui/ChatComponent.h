// The room's chat panel, by name only: the scene gives it the microphone picture, the expand button,
// the message label, the profile button and the microphone's colours when enabled and disabled; at
// run time it would keep whether it listens for a spoken message and the user's own profile. It does
// nothing when enabled. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/profile/ProfileButton.h"
#include "social/profile/ProfileItem.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class ChatComponent : public engine::Component {
public:
    struct SceneFields {
        engine::Ref<engine::ui::Image> microphoneImage;
        engine::Ref<VRButton> expandButton;
        engine::Ref<engine::ui::Text> messageLabel;
        engine::Ref<ProfileButton> profileButton;
        engine::Color microphoneEnabledColor;
        engine::Color microphoneDisabledColor;
    };

    // Scene settings.
    void SetSceneFields(SceneFields fields) { _scene = std::move(fields); }
    const SceneFields& sceneFields() const { return _scene; }

    bool isListeningForInputMessage() const { return _isListeningForInputMessage; }
    const std::shared_ptr<ProfileItem>& myProfile() const { return _myProfile; }

    void OnEnable() override {}
    // A copy's references into the copied tree point into the copy.
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_scene.microphoneImage);
        map.Remap(_scene.expandButton);
        map.Remap(_scene.messageLabel);
        map.Remap(_scene.profileButton);
    }

private:
    SceneFields _scene;
    bool _isListeningForInputMessage = false;
    std::shared_ptr<ProfileItem> _myProfile;
};

}  // namespace corvalin
