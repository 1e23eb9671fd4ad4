#include "engine/async/Routine.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/kernel/Component.h"

namespace engine {

// Component's routine members live here, with the scheduler they front.

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) { RoutineScheduler::Stop(*this, handle); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

}  // namespace engine
