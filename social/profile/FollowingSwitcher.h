// The animated follow switch: two states, each with its picture, flipped by its button (the scene
// wires the button's click to SwitchState). Every switch raises the one class-wide event with its
// new state, so a listener hears each switch of the scene. Scene component, main thread only.
#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace corvalin {

class FollowingSwitcher : public engine::Component {
public:
    static constexpr const char* TURN_OFF = "turnOFF";
    static constexpr const char* TURN_ON = "turnON";

    struct SceneValues {
        engine::Animator* switchAnimation = nullptr;
        engine::ui::Image* image = nullptr;
        bool defaultState = true;
        std::shared_ptr<engine::Sprite> ActiveState;
        std::shared_ptr<engine::Sprite> InactiveState;
    };

    FollowingSwitcher() = default;
    explicit FollowingSwitcher(SceneValues values);
    FollowingSwitcher(const FollowingSwitcher& other) = default;

    // Raised after every switch, with the new state.
    static engine::Event<bool>& OnCurrentStateChanged();

    // Takes the default state and its picture.
    void Awake() override;
    // Fires the animator's trigger away from the current state, flips it, shows its picture and
    // raises OnCurrentStateChanged.
    void SwitchState();

    bool currentState() const { return _currentState; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowPicture();

    engine::Ref<engine::Animator> _switchAnimation;
    engine::Ref<engine::ui::Image> _image;
    bool _defaultState = true;
    bool _currentState = true;
    std::shared_ptr<engine::Sprite> _activeState;
    std::shared_ptr<engine::Sprite> _inactiveState;
};

}  // namespace corvalin
