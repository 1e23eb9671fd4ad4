/*
 * Dispatches to handlers looked up by state id, from tables kept after the first InitFSM. Enabling
 * prepares the subclass and enters the initial state; from then on SetCurrentState switches states
 * and Update ticks the current one.
 */
#include "ui/menus/AbstractFSM.h"

#include <typeinfo>

#include "core/async/AppLog.h"
#include "core/util/TypeNames.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"

namespace corvalin {

// Null means either a table not built yet or a state without a handler.
const AbstractFSM::StateHandler* AbstractFSM::Find(const std::optional<StateHandlers>& table, int stateId) {
    if (!table) return nullptr;
    auto it = table->find(stateId);
    return it == table->end() ? nullptr : &it->second;
}

void AbstractFSM::SetCurrentState(int newState) {
    if (newState == _currentState) return;
    if (const StateHandler* quit = Find(_cachedStateQuitHandlers, _currentState)) {
        if (_debugIsOn) Trace("Exit from state ", _currentState);
        (*quit)();
    }
    // The quit handler still saw the old id. If entering 2 from 1 sets 3, the order is quit 1,
    // enter 2, quit 2, enter 3.
    _currentState = newState;
    if (const StateHandler* enter = Find(_cachedStateEnterHandlers, newState)) {
        if (_debugIsOn) Trace("Entering state ", newState);
        (*enter)();
    }
}

void AbstractFSM::InitFSM() {
    // Assigned directly, because SetCurrentState would return early when the id is already the
    // initial one and skip the enter handler.
    _currentState = InitialState();
    if (!_cachedStateEnterHandlers) _cachedStateEnterHandlers = StateEnterHandlers();
    if (!_cachedStateQuitHandlers) _cachedStateQuitHandlers = StateQuitHandlers();
    if (!_cachedStateTickHandlers) _cachedStateTickHandlers = StateTickHandlers();
    if (const StateHandler* enter = Find(_cachedStateEnterHandlers, _currentState)) {
        if (_debugIsOn) Trace("Entering state ", _currentState);
        (*enter)();
    }
}

void AbstractFSM::Tick() {
    // Separates a Tick before InitFSM, which is logged, from a state that simply has no tick
    // handler.
    if (!_cachedStateTickHandlers) {
        AppLog::e(GetTag(), "cachedStateTickHandlers missing on " + gameObject()->name());
        return;
    }
    const StateHandler* tick = Find(_cachedStateTickHandlers, _currentState);
    if (!tick) return;
    if (_debugIsOn && engine::Time::frameCount() % 1000 == 0) Trace("Tick on state ", _currentState);
    (*tick)();
}

std::string AbstractFSM::GetTag() const { return ShortTypeName(typeid(*this)); }

std::string AbstractFSM::ConvertStateIdToString(int stateId) const { return std::to_string(stateId); }

void AbstractFSM::OnEnable() {
    CheckDependencies();
    PreInit();
    InitFSM();
}

void AbstractFSM::Update() { Tick(); }

void AbstractFSM::Trace(const char* what, int stateId) const {
    engine::Debug::Log("[" + GetTag() + "] " + what + ConvertStateIdToString(stateId));
}

}  // namespace corvalin
