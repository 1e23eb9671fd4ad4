/*
 * Appends parameters, states and transitions to the controller's vectors, handing back the stored
 * element so the caller can set its remaining fields, and looks states up by name.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorParameter& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type) {
    AnimatorParameter parameter;
    parameter.name = name;
    parameter.type = type;
    _parameters.push_back(parameter);
    // Refers into the vector, so finish with it before the next AddParameter, which may
    // reallocate.
    return _parameters.back();
}

AnimatorState& AnimatorController::AddState(const std::string& name, float length, bool loop) {
    // A default name set before the first state is added stays.
    if (_states.empty() && _defaultState.empty()) _defaultState = name;
    AnimatorState state;
    state.name = name;
    state.length = length;
    state.loop = loop;
    _states.push_back(state);
    return _states.back();
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      std::vector<AnimatorCondition> conditions) {
    AnimatorTransition transition;
    transition.from = from;
    transition.to = to;
    transition.conditions = std::move(conditions);
    _transitions.push_back(transition);
    return _transitions.back();
}

// Scans in insertion order, so the earliest of duplicate names wins; a later AddState can
// invalidate the pointer.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& state : _states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

}  // namespace engine
