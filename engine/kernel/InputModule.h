// Installs, once, a platform module whose device state is latched at the start of each frame (the
// frame's input phase) and cleared by an engine reset. The state type has a `bool installed` member
// and is reset by assigning a default-constructed value. Main thread only.
#pragma once

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace engine {

template <typename State>
void InstallInputModule(State& state, void (*latch)()) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (state.installed) return;
    state.installed = true;
    Runtime::AddFrameHook(FramePhase::Input, latch, true);
    Runtime::resetting().Add([&state] {
        state = State{};
        state.installed = true;
    });
}

}  // namespace engine
