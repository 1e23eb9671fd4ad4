#include "engine/async/RoutineScheduler.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Time.h"

namespace engine {
namespace {

struct RoutineSchedulerState {
    // Start order. Ended records stay (with a null frame) until the end of the next pass.
    std::vector<std::shared_ptr<detail::RoutineRecord>> routines;
    // Running routines per component, so that a component without any stops them in O(1).
    std::unordered_map<const Component*, std::size_t> perOwner;
    std::size_t running = 0;
    // Loops over `routines` under way (a pass, a stop-all); the list is compacted only outside them.
    int iterating = 0;
    bool installed = false;
    bool passing = false;
};

RoutineSchedulerState& routineSchedulerState() {
    // Never destroyed: components freed during static destruction still ask it.
    static RoutineSchedulerState* state = new RoutineSchedulerState();
    return *state;
}

bool OwnerStillActive(const detail::RoutineRecord& r) {
    return r.ownerLife->alive && r.owner->ActivationEpoch() == r.epoch;
}

}  // namespace

bool RoutineHandle::isDone() const { return !_record || !_record->frame; }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!routine) return {};
    GameObject* object = owner.gameObject();
    if (!owner.IsAlive() || !object || !object->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the game object '" +
                        (object ? object->name() : std::string()) + "' is inactive.");
        return {};
    }
    Install();
    auto& state = routineSchedulerState();
    // Routines that end between passes leave records behind; drop them once they outnumber the rest.
    if (state.routines.size() > 2 * state.running + 64) Compact();
    auto record = std::make_shared<detail::RoutineRecord>(
        detail::RoutineRecord{routine.Release(), &owner, owner.Life(), owner.ActivationEpoch()});
    state.routines.push_back(record);
    ++state.perOwner[&owner];
    ++state.running;
    Step(*record);
    return RoutineHandle(std::move(record));
}

void RoutineScheduler::Stop(const Component& owner, const RoutineHandle& handle) {
    ENGINE_ASSERT_MAIN_THREAD();
    detail::RoutineRecord* record = handle._record.get();
    if (!record || !record->frame || record->owner != &owner) return;
    Finish(*record);
}

void RoutineScheduler::StopAll(const Component& owner) {
    auto& state = routineSchedulerState();
    auto found = state.perOwner.find(&owner);
    if (found == state.perOwner.end()) return;
    // Finishing one may start or stop others (destructors of its locals): go by index. Records
    // stay in the list (and alive) while `iterating` holds compaction off.
    ++state.iterating;
    for (std::size_t i = 0; i < state.routines.size(); ++i) {
        detail::RoutineRecord& r = *state.routines[i];
        if (r.frame && r.owner == &owner) Finish(r);
    }
    --state.iterating;
}

std::size_t RoutineScheduler::runningCount() { return routineSchedulerState().running; }

void RoutineScheduler::Install() {
    auto& state = routineSchedulerState();
    if (state.installed) return;
    state.installed = true;
    Runtime::AddFrameHook(FramePhase::Routines, [] { Pass(); }, true);
    Runtime::resetting().Add([] { StopEverything(); });
}

void RoutineScheduler::Pass() {
    auto& state = routineSchedulerState();
    if (state.passing || state.routines.empty()) return;
    state.passing = true;
    ++state.iterating;
    const float dt = Time::deltaTime();
    const std::size_t count = state.routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineRecord& r = *state.routines[i];
        if (!r.frame) continue;
        if (!OwnerStillActive(r)) {
            Finish(r);
            continue;
        }
        bool ready = false;
        try {
            ready = r.frame.promise().Ready(dt);
        } catch (...) {
            Debug::LogException(std::current_exception());
            Finish(r);
            continue;
        }
        if (ready) Step(r);
    }
    --state.iterating;
    state.passing = false;
    Compact();
}

void RoutineScheduler::Step(detail::RoutineRecord& r) {
    r.running = true;
    r.frame.promise().ClearWait();
    r.frame.resume();
    r.running = false;
    if (r.frame.done()) {
        if (auto error = r.frame.promise().TakeError()) Debug::LogException(error);
        Finish(r);
    } else if (r.stopAfterStep) {
        Finish(r);
    }
}

void RoutineScheduler::Finish(detail::RoutineRecord& r) {
    if (!r.frame) return;
    if (r.running) {
        // Stopped from inside its own step: the frame goes once the step has suspended.
        r.stopAfterStep = true;
        return;
    }
    auto frame = std::exchange(r.frame, nullptr);
    auto& state = routineSchedulerState();
    --state.running;
    auto owner = state.perOwner.find(r.owner);
    if (owner != state.perOwner.end() && --owner->second == 0) state.perOwner.erase(owner);
    // Destroying the frame runs the destructors of its locals, which may start or stop routines.
    frame.destroy();
}

void RoutineScheduler::Compact() {
    auto& state = routineSchedulerState();
    if (state.iterating > 0) return;
    std::erase_if(state.routines, [](const std::shared_ptr<detail::RoutineRecord>& r) { return !r->frame; });
}

void RoutineScheduler::StopEverything() {
    auto& state = routineSchedulerState();
    ++state.iterating;
    for (std::size_t i = 0; i < state.routines.size(); ++i) Finish(*state.routines[i]);
    --state.iterating;
    Compact();
}

}  // namespace engine
