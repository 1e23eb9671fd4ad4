/*
 * Runs coroutines on components and steps the engine frame by frame to pin down when they resume,
 * when they end and when their frames are freed. A routine's first step runs inside StartRoutine,
 * and later steps run in a pass that follows the frame's component updates. The shared log records
 * the order of events, while step counters show how often a routine was resumed. A shared_ptr
 * passed into a routine reveals through its use count whether the coroutine frame still exists.
 * The order of starting routines matters, because the pass resumes them in that order.
 */
#include "engine/async/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/RoutineScheduler.h"
#include "engine/kernel/AsyncOperation.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class Host : public Component {
public:
    void Update() override {
        // Without a log the update stays silent, so tests that check only routine output need not
        // filter it.
        if (log) log->push_back(name() + ".Update");
    }
    Log* log = nullptr;
};

class RoutineTest : public corvalin::testing::EngineTest {
protected:
    Host* MakeHost(const std::string& name = "host") {
        GameObject* object = GameObject::Create(name);
        Host* host = object->AddComponent<Host>();
        host->SetName(name);
        return host;
    }
    Log log;
};

// There is no wait after the last step, so the routine ends in the same step that logs its last
// entry. With steps = 3 it logs once in StartRoutine and is done after two frames.
Routine Steps(Log* log, std::string tag, int steps) {
    for (int i = 1; i <= steps; ++i) {
        log->push_back(tag + std::to_string(i));
        if (i < steps) co_await NextFrame{};
    }
}

// Counts its steps until stopped; `token` stands for whatever the routine holds.
Routine Forever(int* steps, std::shared_ptr<int> token) {
    (void)token;
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrameAfterTheUpdates) {
    Host* host = MakeHost();
    host->log = &log;
    RoutineHandle handle = host->StartRoutine(Steps(&log, "step", 3));
    EXPECT_EQ(log, Log{"step1"});
    EXPECT_FALSE(handle.isDone());

    // Each frame logs the update first and the routine step second. Step 3 falls in the second
    // frame and also ends the routine, so nothing is left running.
    Frames(2);
    EXPECT_EQ(log, (Log{"step1", "host.Update", "step2", "host.Update", "step3"}));
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

Routine StartsAnother(Log* log, Component* host) {
    log->push_back("a1");
    co_await NextFrame{};
    log->push_back("a2");
    // The nested start runs c1 at once, in the middle of this step. The new routine then sits out
    // the rest of the current pass, though it was added during it.
    host->StartRoutine(Steps(log, "c", 2));
    co_await NextFrame{};
    log->push_back("a3");
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAndOnesStartedDuringAStepWaitForTheNextFrame) {
    Host* host = MakeHost();
    host->StartRoutine(StartsAnother(&log, host));
    host->StartRoutine(Steps(&log, "b", 3));
    Frames(2);
    // The starts give a1 and b1. Frame 1 gives a2 with c1 inside it, then b2. Frame 2 gives a3, b3
    // and c2, with c last because it was started last.
    EXPECT_EQ(log, (Log{"a1", "b1", "a2", "c1", "b2", "a3", "b3", "c2"}));
}

TEST_F(RoutineTest, TimedAndConditionWaitsResumeAtTheRightFrame) {
    bool flag = false;
    struct Case {
        const char* name;
        std::function<Routine(int*)> routine;
        float dt;
        int flagAtFrame;  // the flag turns true at the start of this frame (0: never)
        int expectFrame;  // frame of the routine pass that resumes it
    };
    auto mark = [](int* at) { *at = Time::frameCount(); };
    // A wait for seconds ends in the first frame whose summed time reaches the limit. With 0.25
    // that is frame 4, at exactly 1.0. With 0.3, three frames make 0.9, which is too little, and
    // the fourth makes 1.2. The step 0.25 has an exact binary form, so the boundary case does not
    // depend on rounding.
    const std::vector<Case> cases = {
        {"next frame", [=](int* at) -> Routine { co_await NextFrame{}; mark(at); }, 0.1f, 0, 1},
        {"three frames", [=](int* at) -> Routine { co_await WaitFrames(3); mark(at); }, 0.1f, 0, 3},
        {"seconds, exact boundary", [=](int* at) -> Routine { co_await WaitForSeconds(1.0f); mark(at); }, 0.25f, 0, 4},
        {"seconds, overshoot", [=](int* at) -> Routine { co_await WaitForSeconds(1.0f); mark(at); }, 0.3f, 0, 4},
        {"until", [&, mark](int* at) -> Routine { co_await WaitUntil([&] { return flag; }); mark(at); }, 0.1f, 5, 5},
        {"while", [&, mark](int* at) -> Routine { co_await WaitWhile([&] { return !flag; }); mark(at); }, 0.1f, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expectations are absolute frame numbers, so the frame count has to start afresh for
        // each case.
        Runtime::Reset();
        flag = false;
        int resumedAt = 0;
        // The coroutine lambda's captures must outlive the routine: keep the lambda in the case.
        MakeHost()->StartRoutine(c.routine(&resumedAt));
        // Zero means not resumed yet, which works because the counted frames begin at 1. The limit
        // of 8 turns a wait that never ends into a failed comparison instead of a hang.
        for (int frame = 1; frame <= 8 && resumedAt == 0; ++frame) {
            // The flag is set before the tick, so the routine pass of that same frame already sees
            // it.
            if (frame == c.flagAtFrame) flag = true;
            Runtime::Tick(c.dt);
        }
        EXPECT_EQ(resumedAt, c.expectFrame);
    }
}

Routine AwaitRoutine(Log* log, RoutineHandle other) {
    co_await other;
    log->push_back("joined");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEndsOrIsStopped) {
    Host* host = MakeHost();
    RoutineHandle inner = host->StartRoutine(Steps(&log, "inner", 3));
    // The waiting routine comes after inner in the pass. When inner ends in frame 2, the waiter's
    // turn is still to come, and it can log in that same frame.
    host->StartRoutine(AwaitRoutine(&log, inner));
    Frames(1);
    EXPECT_EQ(log.back(), "inner2");
    Frames(1);
    EXPECT_EQ(log, (Log{"inner1", "inner2", "inner3", "joined"})) << "started after it, resumes in the same pass";

    int steps = 0;
    RoutineHandle endless = host->StartRoutine(Forever(&steps, nullptr));
    host->StartRoutine(AwaitRoutine(&log, endless));
    host->StopRoutine(endless);
    Frames(1);
    EXPECT_EQ(log.back(), "joined") << "a stopped routine counts as ended";
}

Routine AwaitOperation(Log* log, std::shared_ptr<AsyncOperation> operation) {
    co_await operation;
    log->push_back("operation done");
}

TEST_F(RoutineTest, AwaitingAnAsyncOperationResumesOnTheFirstPassAfterItIsDone) {
    auto operation = std::make_shared<AsyncOperation>();
    MakeHost()->StartRoutine(AwaitOperation(&log, operation));
    Frames(3);
    EXPECT_TRUE(log.empty());
    operation->Complete();
    EXPECT_TRUE(log.empty()) << "resumes in the routine pass, not inside Complete";
    Frames(1);
    EXPECT_EQ(log, Log{"operation done"});
    // The coroutine's parameter held a second reference. A count of 1 leaves just the test's own
    // pointer, so the ended routine's frame is gone.
    EXPECT_EQ(operation.use_count(), 1) << "the ended routine released it";
}

TEST_F(RoutineTest, RoutinesStopAndAreReleasedWhenTheirObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Host*)> act;
        // Tells whether the routine's frame must be freed before act returns, rather than later in
        // the frame.
        bool releasedAtOnce;
        bool keepsRunning;
    };
    const std::vector<Case> cases = {
        {"deactivate", [](Host* h) { h->gameObject()->SetActive(false); }, true, false},
        {"deactivate the parent", [](Host* h) { h->transform()->parent()->gameObject()->SetActive(false); }, true,
         false},
        {"destroy at frame end", [](Host* h) { Object::Destroy(h->gameObject()); }, false, false},
        {"destroy the component now", [](Host* h) { Object::DestroyImmediate(h); }, true, false},
        {"disable the component only", [](Host* h) { h->SetEnabled(false); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        GameObject* parent = GameObject::Create("parent");
        GameObject* object = GameObject::Create("child", parent->transform());
        Host* host = object->AddComponent<Host>();
        // Some cases destroy the object, after which the raw pointer must not be used. The Ref
        // tests false then and lets the check further down skip those cases.
        Ref<GameObject> objectRef(object);
        int steps = 0;
        auto token = std::make_shared<int>(0);
        host->StartRoutine(Forever(&steps, token));
        Frames(1);
        // One step ran inside StartRoutine and one in the frame.
        ASSERT_EQ(steps, 2);

        c.act(host);
        if (c.releasedAtOnce) {
            EXPECT_EQ(token.use_count(), 1) << "frame destroyed inside the call";
        }
        Frames(3);
        // Starting from 2 steps, a routine that keeps running gains one in each of three frames
        // and reaches 5. A routine stopped at once stays at 2. Destroy acts at the end of the
        // frame, so that routine gets one more step and ends at 3.
        EXPECT_EQ(steps, c.keepsRunning ? 5 : c.releasedAtOnce ? 2 : 3);
        // A living routine holds the second reference through its parameter, and the test holds
        // the first.
        EXPECT_EQ(token.use_count(), c.keepsRunning ? 2 : 1);
        if (!c.keepsRunning && objectRef) {
            // Either the object or its parent may have been switched off by the case, so both are
            // switched on before checking that nothing resumes.
            objectRef->SetActive(true);
            parent->SetActive(true);
            Frames(1);
            EXPECT_EQ(steps, 2) << "reactivating does not resume a stopped routine";
        }
    }
}

// Destroys its guard when the frame goes; the guard reads the component then.
struct NameOnRelease {
    Component* host;
    std::string* seen;
    ~NameOnRelease() { *seen = host->IsAlive() ? host->name() : "dead"; }
};

Routine Guarded(Component* host, std::string* seen) {
    // As a local of the coroutine, the guard lives in its frame. The loop never ends, so its
    // destructor can run only when the suspended frame is destroyed from outside.
    NameOnRelease guard{host, seen};
    for (;;) co_await NextFrame{};
}

TEST_F(RoutineTest, FrameIsReleasedWhileItsComponentIsStillWhole) {
    Host* host = MakeHost("guarded");
    std::string seen;
    host->StartRoutine(Guarded(host, &seen));
    // The destruction waits for the end of the frame. The name read by the guard shows that the
    // routine's frame goes before the component does.
    Object::Destroy(host->gameObject());
    Frames(1);
    EXPECT_EQ(seen, "guarded");
}

// The handle comes by pointer because it does not exist yet when the first step runs: StartRoutine
// returns it only after that step. It may be read only after the first wait.
Routine StopsItself(Log* log, Component* host, RoutineHandle* self) {
    log->push_back("before");
    co_await NextFrame{};
    // Stopping a routine from within does not cut off the running step. The code goes on to the
    // next co_await and is not resumed from there.
    host->StopRoutine(*self);
    log->push_back("after stop, same step");
    co_await NextFrame{};
    log->push_back("never");
}

Routine DeactivatesItsObject(Log* log, Component* host) {
    co_await NextFrame{};
    // Deactivation stops the object's routines, this one included, yet the current step still runs
    // to its next wait.
    host->gameObject()->SetActive(false);
    log->push_back("rest of the step");
    co_await NextFrame{};
    log->push_back("never");
}

TEST_F(RoutineTest, StopRoutineStopsOnlyWhatItNames) {
    Host* host = MakeHost("a");
    Host* other = MakeHost("b");
    int steps = 0;
    RoutineHandle handle = host->StartRoutine(Forever(&steps, nullptr));
    host->StopRoutine(RoutineHandle());
    other->StopRoutine(handle);
    Frames(1);
    EXPECT_EQ(steps, 2) << "an empty handle and another component's call are ignored";
    host->StopRoutine(handle);
    // The second stop meets a routine that has already ended and must change nothing.
    host->StopRoutine(handle);
    Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(handle.isDone());

    RoutineHandle self;
    // The variable is declared before the call so that its address can be passed in. It has to
    // stay in scope for as long as the routine may read it.
    self = host->StartRoutine(StopsItself(&log, host, &self));
    other->StartRoutine(DeactivatesItsObject(&log, other));
    Frames(3);
    EXPECT_EQ(log, (Log{"before", "after stop, same step", "rest of the step"}));
    EXPECT_TRUE(self.isDone());
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesStopsEveryRoutineOfTheComponent) {
    Host* host = MakeHost("a");
    Host* other = MakeHost("b");
    int mine = 0, theirs = 0;
    host->StartRoutine(Forever(&mine, nullptr));
    host->StartRoutine(Forever(&mine, nullptr));
    other->StartRoutine(Forever(&theirs, nullptr));
    host->StopAllRoutines();
    Frames(1);
    // Two routines share this counter and each ran its first step on starting, which makes 2. The
    // frame adds nothing, whereas the other component's single routine goes from 1 to 2.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 2);
}

Routine Throws(Log* log) {
    log->push_back("about to throw");
    // The wait moves the throw out of StartRoutine and into the scheduler's pass, where the other
    // routines must still get their turn.
    co_await NextFrame{};
    throw FormatException("bad routine");
}

Routine PredicateThrows(Log* log) {
    try {
        // The predicate's exception comes out of the co_await itself, so the routine can catch it
        // like any other error and end normally.
        co_await WaitUntil([]() -> bool { throw InvalidOperationException("bad predicate"); });
    } catch (const InvalidOperationException& e) {
        log->push_back(std::string("caught ") + e.what());
    }
}

TEST_F(RoutineTest, ExceptionsEndTheRoutineAndAreLoggedOthersGoOn) {
    Host* host = MakeHost();
    int steps = 0;
    RoutineHandle failing = host->StartRoutine(Throws(&log));
    host->StartRoutine(Forever(&steps, nullptr));
    host->StartRoutine(PredicateThrows(&log));
    Frames(2);
    EXPECT_TRUE(failing.isDone());
    // One step at the start and one in each of two frames: the failure of the routine ahead of it
    // in the pass cost it nothing.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(log, (Log{"about to throw", "caught bad predicate"}));
    // Only the exception that escaped its routine is logged. The one caught inside PredicateThrows
    // leaves no line.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("System.FormatException: bad routine"), std::string::npos) << logLines[0];
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedAndTheRoutineDropped) {
    Host* host = MakeHost("sleeping");
    host->gameObject()->SetActive(false);
    int steps = 0;
    auto token = std::make_shared<int>(0);
    RoutineHandle handle = host->StartRoutine(Forever(&steps, token));
    EXPECT_FALSE(handle);
    EXPECT_EQ(steps, 0);
    // The refused coroutine had taken a copy of the token. The count of 1 shows that its frame was
    // destroyed, although its body never began.
    EXPECT_EQ(token.use_count(), 1);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("'sleeping' is inactive"), std::string::npos);
}

TEST_F(RoutineTest, ResetReleasesEveryRoutineAndRoutinesWorkAfterIt) {
    int steps = 0;
    auto token = std::make_shared<int>(0);
    RoutineHandle handle = MakeHost()->StartRoutine(Forever(&steps, token));
    Runtime::Reset();
    EXPECT_EQ(token.use_count(), 1);
    // The handle outlives the reset and must still answer, reporting the released routine as done.
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);

    MakeHost()->StartRoutine(Steps(&log, "again", 2));
    Frames(1);
    EXPECT_EQ(log, (Log{"again1", "again2"}));
}

}  // namespace
}  // namespace engine
