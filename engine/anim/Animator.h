// Plays an AnimatorController on its object: keeps the parameters, the current state and its time,
// and once a frame (in LateUpdate, by the frame time times speed) takes at most one transition whose
// conditions hold, then advances the state's clip and raises the events it passes. Transitions are
// instant (no blending); a trigger stays set until a transition uses it or it is reset. Unknown
// parameter names, or a type that does not match, log a warning and change nothing; an event that no
// component handles logs an error. Disabling the animator (or its object) returns it to the default
// state and parameter values unless keepStateOnDisable is set. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimatorController.h"
#include "engine/kernel/Component.h"

namespace engine {

class Animator : public Component {
public:
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    // Resets parameters and state to the controller's defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    float speed() const { return _speed; }
    // Negative speeds hold the clip where it is.
    void SetSpeed(float speed) { _speed = speed; }
    bool keepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Jumps to a state at a normalised time (0 = its start); an unknown name logs a warning.
    void Play(const std::string& stateName, float normalizedTime = 0);
    // Empty before a controller is set.
    const std::string& currentStateName() const;
    float currentStateTime() const { return _time; }
    float currentStateNormalizedTime() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }

    // Advances by deltaTime seconds (times speed); the frame loop calls it with the frame time.
    void Update(float deltaTime);
    using Component::Update;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    Value* Find(const std::string& name, AnimatorParameterType type);
    const Value* Find(const std::string& name, AnimatorParameterType type) const;
    void ResetToDefaults();
    void Enter(const AnimatorState* state, float time);
    bool Holds(const AnimatorCondition& condition) const;
    bool TakeTransition();
    void Advance(float seconds);
    void RaiseEvents(float from, float to, bool includeFrom);
    void Raise(const AnimationEvent& event, const std::string& stateName);

    std::shared_ptr<const AnimatorController> _controller;
    std::unordered_map<std::string, Value> _values;
    const AnimatorState* _state = nullptr;
    float _time = 0;
    bool _atStart = true;  // events at the clip's start time have not been raised yet
    float _speed = 1;
    bool _keepStateOnDisable = false;
};

}  // namespace engine
