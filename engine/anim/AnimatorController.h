// What an animator plays, as data a scene builder writes: named parameters with defaults, states
// (clips) with a length in seconds, looping, and events at times within the clip, and transitions
// between states taken when their conditions hold (and, with an exit time, once the clip has played
// that far). The engine's editor would make these; here they are built in code and shared between
// animators. Any thread to build; read-only once handed to an animator.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A call by name to the components on the animator's object when the clip passes `time` seconds.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If: a bool or trigger is set; IfNot: a bool is clear; Greater/Less: a float or int against the
// threshold; Equals/NotEqual: an int against the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state (not into itself)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised: 1 = the end of the clip
};

class AnimatorController {
public:
    AnimatorParameter& AddParameter(const std::string& name, AnimatorParameterType type);
    // The first state added is the default one.
    AnimatorState& AddState(const std::string& name, float length, bool loop = false);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to,
                                      std::vector<AnimatorCondition> conditions = {});

    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorState>& states() const { return _states; }
    const std::vector<AnimatorTransition>& transitions() const { return _transitions; }
    const std::string& defaultState() const { return _defaultState; }
    void SetDefaultState(const std::string& name) { _defaultState = name; }

    const AnimatorState* FindState(const std::string& name) const;

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
};

}  // namespace engine
