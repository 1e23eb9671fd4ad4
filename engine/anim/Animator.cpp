/*
 * Plays the states of a controller: each step may take one transition, then moves the time forward
 * and raises the events it passes. LateUpdate drives this through Update, TakeTransition, Advance,
 * RaiseEvents and Raise. Conditions read the named values that the setters write. An event handler
 * may call back into the animator while a step is running, so the step stores its results before
 * it raises events and then checks whether the state has changed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <vector>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

// Loops of a clip raised within one update, at most: a tiny clip at a huge step cannot stall a frame.
constexpr int MAX_LOOPS_PER_UPDATE = 100;

}  // namespace

// `_state` is a bare pointer obtained from the controller, so it must be looked up anew as soon as
// the controller is replaced.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    _values.clear();
    _state = nullptr;
    _time = 0;
    // Makes the next Advance include events that lie exactly at the starting time.
    _atStart = true;
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->parameters()) {
        _values[p.name] = Value{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    _state = _controller->FindState(_controller->defaultState());
}

const Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type) const {
    const auto found = _values.find(name);
    if (found == _values.end()) {
        Debug::LogWarning("Parameter '" + name + "' does not exist.");
        return nullptr;
    }
    // Bool and Trigger share one stored flag and may stand in for each other: SetBool works on a
    // Trigger. Other types must match, so GetFloat on an Int logs a warning and returns 0.
    const bool boolLike = (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) &&
                          (found->second.type == AnimatorParameterType::Bool ||
                           found->second.type == AnimatorParameterType::Trigger);
    if (found->second.type != type && !boolLike) {
        Debug::LogWarning("Parameter '" + name + "' is a " + TypeName(found->second.type) + ", not a " +
                          TypeName(type) + ".");
        return nullptr;
    }
    return &found->second;
}

Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type) {
    // Casting const away is allowed because this overload runs only on an animator that is not
    // const.
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(name, type));
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool)) v->b = value;
}

bool Animator::GetBool(const std::string& name) const {
    const Value* v = Find(name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float)) v->f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Value* v = Find(name, AnimatorParameterType::Float);
    return v ? v->f : 0;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int)) v->i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const Value* v = Find(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger)) v->b = false;
}

const std::string& Animator::currentStateName() const {
    // Static, so that the returned reference stays valid when there is no state.
    static const std::string none;
    return _state ? _state->name : none;
}

float Animator::currentStateNormalizedTime() const {
    return _state && _state->length > 0 ? _time / _state->length : 0;
}

// Shared by Play, transitions and loop restarts, so each of them also raises the events at its
// entry time.
void Animator::Enter(const AnimatorState* state, float time) {
    _state = state;
    _time = time;
    _atStart = true;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const AnimatorState* state = _controller ? _controller->FindState(stateName) : nullptr;
    if (!state) {
        Debug::LogWarning("Animator has no state '" + stateName + "'.");
        return;
    }
    Enter(state, std::clamp(normalizedTime, 0.0f, 1.0f) * state->length);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const auto found = _values.find(c.parameter);
    // A condition on an unknown parameter never holds, not even IfNot or NotEqual; TakeTransition
    // relies on this when it looks the parameters up again.
    if (found == _values.end()) return false;
    const Value& v = found->second;
    const float number = v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorConditionMode::If: return v.b;
        case AnimatorConditionMode::IfNot: return !v.b;
        case AnimatorConditionMode::Greater: return number > c.threshold;
        case AnimatorConditionMode::Less: return number < c.threshold;
        case AnimatorConditionMode::Equals: return number == c.threshold;
        case AnimatorConditionMode::NotEqual: return number != c.threshold;
    }
    return false;
}

// Takes the first transition in the controller's order that passes its tests. Needs a controller
// and a current state, which Update checks.
bool Animator::TakeTransition() {
    for (const AnimatorTransition& t : _controller->transitions()) {
        const bool anyState = t.from.empty();
        // An empty `from` matches any state except the target itself; otherwise such a transition
        // would restart its target on every update. A transition with a named `from` may lead back
        // to the same state.
        if (anyState ? t.to == _state->name : t.from != _state->name) continue;
        if (t.hasExitTime && currentStateNormalizedTime() < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); })) {
            continue;
        }
        const AnimatorState* target = _controller->FindState(t.to);
        if (!target) continue;
        for (const AnimatorCondition& c : t.conditions) {
            auto found = _values.find(c.parameter);
            // Triggers are used up only once the target is known to exist, so a transition that
            // cannot be taken leaves them set.
            if (found->second.type == AnimatorParameterType::Trigger) found->second.b = false;
        }
        Enter(target, 0);
        return true;
    }
    return false;
}

void Animator::Update(float deltaTime) {
    if (!_controller || !_state) return;
    // Comes before the time step, so a newly entered state receives the whole of this step.
    TakeTransition();
    Advance(std::max(0.0f, deltaTime * _speed));
}

// Plays up to the end of the clip, restarts if it loops and goes on with the rest. With length 1,
// time 0.75 and a step of 0.5, the first pass covers 0.75 to 1 and the second 0 to 0.25. Time left
// after the last permitted pass is dropped.
void Animator::Advance(float seconds) {
    const float length = _state->length;
    for (int loops = 0; loops < MAX_LOOPS_PER_UPDATE; ++loops) {
        const AnimatorState* playing = _state;
        const float from = _time;
        const float to = std::min(from + seconds, std::max(length, 0.0f));
        const bool includeFrom = _atStart;
        // Cleared before the events are raised: a handler that calls Play sets it again, and
        // clearing it later would lose the events at the start of the new state.
        _atStart = false;
        seconds -= to - from;
        _time = to;
        RaiseEvents(from, to, includeFrom);
        // The rest of the step is not passed on; the new state starts moving with the next update.
        if (_state != playing) return;  // an event handler moved the animator
        // Without the length test a looping state of zero length would restart until the pass
        // limit. A step that ends exactly at the end stays there, and the restart comes with the
        // next one.
        if (!_state->loop || length <= 0 || _time < length || seconds <= 0) return;
        Enter(_state, 0);
    }
}

void Animator::RaiseEvents(float from, float to, bool includeFrom) {
    const AnimatorState* playing = _state;
    std::vector<const AnimationEvent*> passed;
    for (const AnimationEvent& event : playing->events) {
        // The start is left out and the end included, so an event at 0.5 is raised by the step
        // from 0.25 to 0.5 and not again by the one from 0.5 to 0.75. `includeFrom` adds the start
        // for a state just entered, even when the step is 0.
        const bool after = event.time > from || (includeFrom && event.time == from);
        if (after && event.time <= to) passed.push_back(&event);
    }
    // Events need not be stored in order of time; those with equal times keep their order in the
    // state.
    std::stable_sort(passed.begin(), passed.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    for (const AnimationEvent* event : passed) {
        Raise(*event, playing->name);
        // Once a handler has changed the state, the remaining events of the old one are not
        // raised.
        if (_state != playing) return;
    }
}

void Animator::Raise(const AnimationEvent& event, const std::string& stateName) {
    std::vector<Ref<Component>> receivers;
    // The list is copied first, because a handler may add or remove components while the loop
    // below runs.
    for (const auto& component : gameObject()->components()) receivers.emplace_back(component.get());
    bool handled = false;
    for (const Ref<Component>& ref : receivers) {
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(ref.get())) {
            // The call stands left of the "or", so later receivers are called even after one has
            // handled the event.
            handled = receiver->OnAnimationEvent(event.functionName) || handled;
        }
    }
    if (!handled) {
        Debug::LogError("AnimationEvent '" + event.functionName + "' on state '" + stateName +
                        "' has no receiver.");
    }
}

void Animator::LateUpdate() { Update(Time::deltaTime()); }

void Animator::OnDisable() {
    // Without the keep flag, disabling also sets the parameters back to the controller's defaults.
    if (!_keepStateOnDisable) ResetToDefaults();
}

}  // namespace engine
