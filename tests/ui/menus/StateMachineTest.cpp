/*
 * Checks the life cycle of AbstractFSM through a fake subclass whose handlers append to a trace.
 * Make builds the machine on an inactive object and activates it last, so the debug switch is
 * already set when PreInit and the first enter run. A test then changes states or advances frames,
 * and Take hands over the trace and empties it, so an expectation covers just what ran since the
 * previous Take. Debug lines are compared through the fixture's logLines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/menus/AbstractFSM.h"

using namespace corvalin;

namespace {

// A machine whose handlers write what ran into `trace`. States 1..5 have enter and quit handlers,
// 1 and 2 tick handlers, 9 has none; entering 4 moves on to 5 at once, as a load failing inside the
// loading state's enter handler does.
class FakeMachine : public AbstractFSM {
public:
    std::vector<std::string> trace;
    // One counter for all three table getters, so a value of 3 after two enablings means each
    // table was built once and kept.
    int getterCalls = 0;
    int initialState = 1;

protected:
    int InitialState() const override { return initialState; }
    StateHandlers StateEnterHandlers() override {
        ++getterCalls;
        StateHandlers table;
        // The handlers capture id by value, because the loop variable is gone by the time one of
        // them runs.
        for (int id = 1; id <= 5; ++id) table[id] = [this, id] { Note("enter", id); };
        // Replaces the entry the loop made for 4. The inner SetCurrentState runs while the change
        // to 4 is still in progress, so "quit 4" and "enter 5" are in the trace before the outer
        // call returns.
        table[4] = [this] {
            Note("enter", 4);
            SetCurrentState(5);
        };
        return table;
    }
    StateHandlers StateTickHandlers() override {
        ++getterCalls;
        return {{1, [this] { Note("tick", 1); }}, {2, [this] { Note("tick", 2); }}};
    }
    StateHandlers StateQuitHandlers() override {
        ++getterCalls;
        StateHandlers table;
        for (int id = 1; id <= 5; ++id) table[id] = [this, id] { Note("quit", id); };
        return table;
    }
    std::string ConvertStateIdToString(int stateId) const override {
        return stateId == 1 ? "One" : AbstractFSM::ConvertStateIdToString(stateId);
    }
    void PreInit() override { trace.push_back("PreInit"); }

private:
    void Note(const char* what, int id) { trace.push_back(std::string(what) + " " + std::to_string(id)); }
};

class StateMachineTest : public corvalin::testing::EngineTest {
protected:
    FakeMachine* Make(bool debug = false, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create("Machine");
        // Deactivated before the component is added, so that enabling waits for the last
        // SetActive. With active false the machine stays without its handler tables.
        object->SetActive(false);
        auto* machine = object->AddComponent<FakeMachine>();
        machine->SetDebugIsOn(debug);
        object->SetActive(active);
        return machine;
    }
    std::vector<std::string> Take(FakeMachine* machine) {
        std::vector<std::string> taken;
        taken.swap(machine->trace);
        return taken;
    }
};

using Lines = std::vector<std::string>;

TEST_F(StateMachineTest, EnablingStartsInTheInitialStateAndChangesRunQuitThenEnter) {
    FakeMachine* machine = Make();
    EXPECT_EQ(Take(machine), (Lines{"PreInit", "enter 1"})) << "no quit handler for the state before";
    EXPECT_EQ(machine->CurrentState(), 1);

    machine->SetCurrentState(1);
    EXPECT_TRUE(Take(machine).empty()) << "the current state set again runs nothing";

    machine->SetCurrentState(2);
    EXPECT_EQ(Take(machine), (Lines{"quit 1", "enter 2"}));

    // An enter handler that sets another state: the first one's quit runs before the second's enter.
    machine->SetCurrentState(4);
    EXPECT_EQ(Take(machine), (Lines{"quit 2", "enter 4", "quit 4", "enter 5"}));
    EXPECT_EQ(machine->CurrentState(), 5);

    // A state without handlers is entered and left; only the id changes.
    machine->SetCurrentState(9);
    EXPECT_EQ(Take(machine), (Lines{"quit 5"}));
    machine->SetCurrentState(3);
    EXPECT_EQ(Take(machine), (Lines{"enter 3"}));
    EXPECT_TRUE(logLines.empty()) << "nothing traced with the debug switch off";
}

TEST_F(StateMachineTest, TicksRunTheCurrentStatesHandlerEachFrameWhileEnabled) {
    FakeMachine* machine = Make();
    Take(machine);
    Frames(2);
    EXPECT_EQ(Take(machine), (Lines{"tick 1", "tick 1"}));
    machine->SetCurrentState(3);
    Take(machine);
    Frames(1);
    EXPECT_TRUE(Take(machine).empty()) << "state 3 has no tick handler";

    // Disabled: no ticks, no quit; enabled again: restarts in the initial state with the same tables.
    machine->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Take(machine).empty());
    EXPECT_EQ(machine->CurrentState(), 3) << "the id is kept while disabled";
    // Changed while disabled: "enter 2" below shows that the initial state is asked for again at
    // each enabling, unlike the tables.
    machine->initialState = 2;
    machine->SetEnabled(true);
    // No "quit 3" comes first, although 3 has a quit handler and was still the current id.
    EXPECT_EQ(Take(machine), (Lines{"PreInit", "enter 2"}));
    Frames(1);
    EXPECT_EQ(Take(machine), (Lines{"tick 2"}));
    EXPECT_EQ(machine->getterCalls, 3) << "each table getter is called once";
}

TEST_F(StateMachineTest, TheDebugSwitchTracesChangesAndEveryThousandthFramesTick) {
    FakeMachine* machine = Make(true);
    machine->SetCurrentState(2);
    machine->SetCurrentState(9);
    machine->SetCurrentState(1);
    // The first line comes from Make itself. State 9 appears nowhere: without handlers, neither
    // entering nor leaving it is traced.
    EXPECT_EQ(logLines, (Lines{"[FakeMachine] Entering state One", "[FakeMachine] Exit from state One",
                               "[FakeMachine] Entering state 2", "[FakeMachine] Exit from state 2",
                               "[FakeMachine] Entering state One"}));
    logLines.clear();
    Frames(2500);
    EXPECT_EQ(logLines, (Lines{"[FakeMachine] Tick on state One", "[FakeMachine] Tick on state One"}))
        << "frames 1000 and 2000";
    EXPECT_EQ(std::count(machine->trace.begin(), machine->trace.end(), "tick 1"), 2500) << "traced or not";
}

TEST_F(StateMachineTest, ATickBeforeTheTablesExistIsLoggedAndSkipped) {
    std::vector<std::string> errors;
    // The listener holds a reference to the local errors, so it has to be removed before the test
    // ends.
    AppLog::SetListener([&](AppLogLevel level, const std::string& tag, const std::string& message) {
        if (level == AppLogLevel::Error) errors.push_back(tag + ": " + message);
    });
    // The object is never activated, so Tick is called by hand on a machine that was never
    // enabled.
    FakeMachine* machine = Make(false, false);
    machine->Tick();
    AppLog::SetListener(nullptr);
    EXPECT_EQ(errors, (Lines{"FakeMachine: cachedStateTickHandlers missing on Machine"}));
    EXPECT_TRUE(machine->trace.empty());
}

}  // namespace
