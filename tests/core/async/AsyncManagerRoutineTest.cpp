/*
 * Tests the condition waits, routines and byte loads of AsyncManager by stepping engine frames by
 * hand and looking at the promises in between. The pump object is created after the engine's own
 * set-up, and pending waits and routines then advance as frames run. Loads also depend on
 * transfers outside the frame loop, so their test alternates frames with short real sleeps until
 * the promise settles or a limit is reached.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/async/AsyncManager.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace corvalin {
namespace {

using engine::Promise;

class AsyncManagerRoutineTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
    }
    // Runs frames until the promise settles, giving real time to transfers on other threads.
    template <typename T>
    static bool FramesUntilSettled(const Promise<T>& promise, int maxFrames = 1000) {
        // The bound turns a promise that never settles into a false result instead of a hang: 1000
        // rounds with a 2 ms sleep give up after roughly two seconds or more.
        for (int i = 0; i < maxFrames && promise.IsPending(); ++i) {
            Frames(1);
            if (promise.IsPending()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !promise.IsPending();
    }
};

TEST_F(AsyncManagerRoutineTest, ConditionAlreadyMetResolvesInsideTheCall) {
    Promise<> until = AsyncManager::WaitUntil(std::function<bool()>([] { return true; }));
    EXPECT_EQ(until.state(), engine::PromiseState::Resolved);
    bool ran = false;
    until.Then([&] { ran = true; });  // attached afterwards: runs at once
    EXPECT_TRUE(ran);
    EXPECT_EQ(AsyncManager::WaitWhile(std::function<bool()>([] { return false; })).state(),
              engine::PromiseState::Resolved);
}

TEST_F(AsyncManagerRoutineTest, AbsentPredicateRejectsInsideTheCall) {
    std::vector<std::string> errors;
    // The handlers run inside the calls below, so all three errors are recorded without a single
    // frame.
    auto record = [&](const std::exception_ptr& e) { errors.push_back(engine::FullText(e)); };
    AsyncManager::WaitUntil(std::function<bool()>()).Catch(record);
    AsyncManager::WaitWhile(std::function<bool()>()).Catch(record);
    AsyncManager::WaitWhile<int>(5, nullptr).Catch(record);
    EXPECT_EQ(errors, std::vector<std::string>(3, "System.ArgumentNullException: predicate could not be null"));
}

TEST_F(AsyncManagerRoutineTest, PredicateIsTestedAtTheCallThenOncePerFrame) {
    int calls = 0;
    bool open = false;
    bool resolved = false;
    AsyncManager::WaitUntil(std::function<bool()>([&] {
        ++calls;
        return open;
    })).Then([&] { resolved = true; });
    // One test at the call plus three frames makes 4. The flag is polled, so opening it changes
    // nothing until the next frame makes the fifth test; a settled wait is not tested again.
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 4);
    open = true;
    EXPECT_FALSE(resolved);
    Frames(1);
    EXPECT_TRUE(resolved);
    Frames(2);
    EXPECT_EQ(calls, 5);
}

TEST_F(AsyncManagerRoutineTest, ContextFormResolvesWithTheVeryContext) {
    auto context = std::make_shared<int>(3);
    std::shared_ptr<int> got;
    // The predicate counts down as it is tested: 3 becomes 2 at the call, 1 in the first frame and
    // 0 in the second, where "0 > 0" is false and the wait ends.
    AsyncManager::WaitWhile<std::shared_ptr<int>>(context, [](const std::shared_ptr<int>& c) {
        return --*c > 0;
    }).Then([&](const std::shared_ptr<int>& c) { got = c; });
    EXPECT_FALSE(got);
    Frames(2);
    // Compares the pointers, so a copy of the integer would not pass.
    EXPECT_EQ(got, context);
    EXPECT_EQ(*context, 0);
}

// Counts before it yields, so n frames give n increments and one further resume is needed to leave
// the loop. The counter is a raw pointer and must outlive the routine.
engine::Routine CountFrames(int frames, int* counter) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

TEST_F(AsyncManagerRoutineTest, RoutinesOnThePumpCanBeCancelledAndAwaited) {
    int counter = 0;
    engine::RoutineHandle handle = AsyncManager::EvaluateRoutine(CountFrames(3, &counter));
    EXPECT_EQ(counter, 1);  // the first step runs inside the call
    bool ended = false;
    AsyncManager::YieldRoutine(handle).Then([&] { ended = true; });
    // These frames bring the counter from 1 to 3 but leave the routine suspended at its last
    // yield, so the waiter must still be pending.
    Frames(2);
    EXPECT_EQ(counter, 3);
    EXPECT_FALSE(ended);
    Frames(2);
    EXPECT_TRUE(ended);

    int stopped = 0;
    engine::RoutineHandle other = AsyncManager::EvaluateRoutine(CountFrames(10, &stopped));
    // The first step has already run inside EvaluateRoutine, so a cancelled routine leaves 1 here,
    // not 0.
    AsyncManager::CancelRoutine(other);
    AsyncManager::CancelRoutine(engine::RoutineHandle());  // ignored
    Frames(3);
    EXPECT_EQ(stopped, 1);
}

TEST_F(AsyncManagerRoutineTest, DestroyingThePumpLeavesConditionWaitsPending) {
    Promise<> never = AsyncManager::WaitUntil(std::function<bool()>([] { return false; }));
    engine::Object::Destroy(AsyncManager::instance()->gameObject());
    Frames(3);
    EXPECT_TRUE(never.IsPending());
    EXPECT_EQ(AsyncManager::instance(), nullptr);
}

TEST_F(AsyncManagerRoutineTest, LoadBytesOfAFixtureAndOfAMissingFile) {
    auto& server = testsupport::SharedDevServer();
    const std::string path = "config/remote-config-cardboard.json";
    std::ifstream file(std::string(CORVALIN_SOURCE_DIR) + "/devservices/data/static/" + path, std::ios::binary);
    const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Without this check a fixture file that could not be opened would compare as empty against an
    // empty download and pass.
    ASSERT_FALSE(expected.empty());

    auto bytes = AsyncManager::LoadBytes(server.staticBaseUrl() + path);
    std::vector<std::uint8_t> got;
    bytes.Then([&](const std::vector<std::uint8_t>& b) { got = b; });
    ASSERT_TRUE(FramesUntilSettled(bytes));
    EXPECT_EQ(got, expected);

    auto missing = AsyncManager::LoadBytes(server.staticBaseUrl() + "no/such/file.bin");
    std::string error;
    missing.Catch([&](const std::exception_ptr& e) { error = engine::FullText(e); });
    ASSERT_TRUE(FramesUntilSettled(missing));
    EXPECT_EQ(error, "System.Exception: 404 Not Found");

    auto refused = AsyncManager::LoadBytes("http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/x");
    std::string refusedError;
    refused.Catch([&](const std::exception_ptr& e) { refusedError = engine::Message(e); });
    ASSERT_TRUE(FramesUntilSettled(refused));
    EXPECT_FALSE(refusedError.empty());
}

}  // namespace
}  // namespace corvalin
