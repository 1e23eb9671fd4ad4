/*
 * Turns a delegate into a running routine; without a component the delegate is never called.
 */
#include "core/async/RoutineExecutorService.h"

namespace corvalin {

engine::RoutineHandle RoutineExecutorService::Execute(const ExecuteRoutineDelegate& routineDelegate) {
    RoutineExecutorComponent* component = Wrapped();
    if (!component || !routineDelegate) return {};
    return component->StartRoutine(routineDelegate());
}

}  // namespace corvalin
