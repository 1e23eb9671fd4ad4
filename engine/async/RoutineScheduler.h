// Runs the frame routines of every component: the first step inside StartRoutine, then one pass per
// frame from the frame loop's routine phase. Behind Component::StartRoutine / StopRoutine /
// StopAllRoutines; code starts routines through those. Main thread only.
//
// A pass resumes, in start order, each routine that was running when the pass began and whose wait
// is over; routines started during the pass first resume in the next one. A routine whose component
// has died or whose object has left the active hierarchy since it started is stopped instead (the
// component also stops its routines itself when that happens). Runtime::Reset stops every routine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"

namespace engine {

class Component;

namespace detail {

struct RoutineRecord {
    Routine::Frame frame;  // null once ended or stopped
    Component* owner;
    std::shared_ptr<ObjectLife> ownerLife;
    std::uint64_t epoch;  // the owner's activation when started
    bool running = false;
    bool stopAfterStep = false;
};

}  // namespace detail

class RoutineScheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    // Ignores an empty handle, a finished routine and a routine of another component.
    static void Stop(const Component& owner, const RoutineHandle& handle);
    static void StopAll(const Component& owner);
    // Routines not yet ended.
    static std::size_t runningCount();

private:
    static void Pass();
    static void StopEverything();
    static void Step(detail::RoutineRecord& record);
    static void Finish(detail::RoutineRecord& record);
    static void Compact();
    static void Install();
};

}  // namespace engine
