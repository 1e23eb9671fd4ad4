/*
 * Keeps one boolean and derives the animator trigger, the sprite and the event argument from it.
 * Awake resets it without raising the event, so listeners hear switches but not the starting
 * state.
 */
#include "social/profile/FollowingSwitcher.h"

#include "engine/kernel/CloneMap.h"

namespace corvalin {

FollowingSwitcher::FollowingSwitcher(SceneValues values)
    : _switchAnimation(values.switchAnimation),
      _image(values.image),
      _defaultState(values.defaultState),
      _currentState(values.defaultState),
      _activeState(std::move(values.ActiveState)),
      _inactiveState(std::move(values.InactiveState)) {}

engine::Event<bool>& FollowingSwitcher::OnCurrentStateChanged() {
    // One static event serves all instances and carries just the bool, so a listener can't tell
    // from it which switch was flipped.
    static engine::Event<bool> event;
    return event;
}

void FollowingSwitcher::Awake() {
    _currentState = _defaultState;
    ShowPicture();
}

void FollowingSwitcher::SwitchState() {
    // The trigger is chosen before the flip: from true it fires turnOFF, then the state becomes
    // false.
    if (_switchAnimation) _switchAnimation->SetTrigger(_currentState ? TURN_OFF : TURN_ON);
    _currentState = !_currentState;
    ShowPicture();
    OnCurrentStateChanged().Invoke(_currentState);
}

void FollowingSwitcher::ShowPicture() {
    if (_image) _image->SetSprite(_currentState ? _activeState : _inactiveState);
}

void FollowingSwitcher::RemapReferences(const engine::CloneMap& map) {
    engine::Component::RemapReferences(map);
    map.Remap(_switchAnimation);
    map.Remap(_image);
}

}  // namespace corvalin
