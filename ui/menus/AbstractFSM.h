// The small state machine that the paged list panels run on: states are plain integer ids chosen by
// the subclass, each with an optional enter, tick and quit handler. The subclass supplies the three
// handler tables (each getter is called at most once per instance, on the first enable) and the
// initial state; this base owns the current id, the order in which handlers run and the per-frame
// tick.
//
// Every enable restarts the machine in the initial state and runs its enter handler; no quit handler
// runs for the state it was in, and nothing runs on disable (the id is kept). A new state is stored
// before its enter handler runs, so an enter handler may change state again: the machine ends in the
// state set last. Exceptions from handlers are not caught here. With the scene's debug switch on,
// state changes and every 1000th frame's tick are traced to the engine's debug log, tagged with the
// concrete class's name. Scene component, main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/di/InjectedBehaviour.h"

namespace corvalin {

class AbstractFSM : public InjectedBehaviour {
public:
    using StateHandler = std::function<void()>;
    using StateHandlers = std::unordered_map<int, StateHandler>;

    int CurrentState() const { return _currentState; }
    // The state that is current already changes nothing; otherwise the current state's quit handler,
    // then the new one's enter handler.
    void SetCurrentState(int newState);
    // (Re)starts in InitialState, building the tables still missing (enter, quit, tick).
    void InitFSM();
    // Runs the current state's tick handler.
    void Tick();
    // The concrete class's name: the tag of this machine's log lines.
    std::string GetTag() const;

    // Scene setting.
    bool debugIsOn() const { return _debugIsOn; }
    void SetDebugIsOn(bool on) { _debugIsOn = on; }

    // The injection check, PreInit, then InitFSM.
    void OnEnable() override;
    // The per-frame hook: Tick.
    void Update() override;

protected:
    AbstractFSM() = default;
    // A copy keeps the scene setting only; it builds its own tables, whose handlers refer to it.
    AbstractFSM(const AbstractFSM& other) : InjectedBehaviour(other), _debugIsOn(other._debugIsOn) {}

    virtual int InitialState() const = 0;
    virtual StateHandlers StateEnterHandlers() = 0;
    virtual StateHandlers StateTickHandlers() = 0;
    virtual StateHandlers StateQuitHandlers() = 0;
    // The name used in trace lines; the base writes the id's digits.
    virtual std::string ConvertStateIdToString(int stateId) const;
    // One-time set-up of the subclass, run on every enable before the machine restarts.
    virtual void PreInit() {}

private:
    void Trace(const char* what, int stateId) const;
    static const StateHandler* Find(const std::optional<StateHandlers>& table, int stateId);

    bool _debugIsOn = false;
    std::optional<StateHandlers> _cachedStateEnterHandlers;
    std::optional<StateHandlers> _cachedStateTickHandlers;
    std::optional<StateHandlers> _cachedStateQuitHandlers;
    int _currentState = 0;
};

}  // namespace corvalin
