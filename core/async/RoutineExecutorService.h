// The routine executor: owns a hidden scene object of its own, made in its constructor, with one
// component on which the routines run; destroying that object stops every routine it runs.
// Main thread only.
#pragma once

#include "core/async/IRoutineExecutorService.h"
#include "core/util/ComponentWrapper.h"
#include "engine/kernel/Component.h"

namespace corvalin {

// The component the routines run on.
class RoutineExecutorComponent : public engine::Component {};

class RoutineExecutorService : public IRoutineExecutorService, public ComponentWrapper<RoutineExecutorComponent> {
public:
    using IRoutineExecutorService::Execute;
    // Starts the delegate's routine; an empty handle when the component is gone.
    engine::RoutineHandle Execute(const ExecuteRoutineDelegate& routineDelegate) override;
};

}  // namespace corvalin
