/*
 * Drives EventPipe through recorders that append their calls to one shared log, g_calls, which the
 * tests compare with the expected order of delivery. The fixture marks the current thread as the
 * main one and empties the log before a test starts. A recorder joins and leaves through Register
 * and Unregister, and its optional action can change the handler list, post again or throw from
 * inside a delivery. The expected logs rest on two rules: a post walks from the last position down
 * to the first, and a removal moves the last handler into the freed position.
 */
#include "core/events/EventPipe.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/HideStatusLabelEvent.h"
#include "core/events/VideoPlayerClosed.h"
#include "engine/kernel/MainThread.h"

using corvalin::EventPipe;

namespace {

// The value numbers the posts, so the log tells an inner post from the outer one that it
// interrupts.
struct Ping {
    int value = 0;
};

// Shared by the recorders of a test, so the order between different handlers shows. Tests clear it
// between posts to look at one post alone.
std::vector<std::string> g_calls;

// Records each call as "<name>" or "<name>:<value>"; runs an optional action inside OnEvent.
// Leaves the bus when destroyed, as many times as it joined.
template <typename T>
class Recorder : public corvalin::IEventHandler<T> {
public:
    explicit Recorder(std::string name, std::function<void(T&)> action = nullptr)
        : name(std::move(name)), action(std::move(action)) {}
    // The pipe is reached through static calls and is handed a bare pointer, so a recorder that
    // stayed registered would still be called after its test ended.
    ~Recorder() override {
        while (joined > 0) Leave();
    }
    void Join() {
        EventPipe::Register<T>(this);
        ++joined;
    }
    // Unregister is called even when the count is zero, which lets a test try to remove a handler
    // that is not registered. The check keeps the count from going negative.
    void Leave() {
        EventPipe::Unregister<T>(this);
        if (joined > 0) --joined;
    }
    // The call is logged before the action runs, so the entry holds the value as delivered and
    // comes ahead of whatever an inner post logs. It is also kept when the action throws.
    void OnEvent(T message) override {
        // Decided at compile time: the other message types need no value member, and for them the
        // bare name is logged.
        if constexpr (std::is_same_v<T, Ping>) {
            g_calls.push_back(name + ":" + std::to_string(message.value));
        } else {
            g_calls.push_back(name);
        }
        if (action) action(message);
    }

    std::string name;
    std::function<void(T&)> action;
    int joined = 0;
};

using Handler = Recorder<Ping>;

class EventPipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MarkMainThread();
        g_calls.clear();
    }
    static std::vector<std::string> Calls(std::initializer_list<const char*> names) {
        return std::vector<std::string>(names.begin(), names.end());
    }
};

// With A, B, C at positions 0 to 2, removing A moves C to position 0. The next post then visits B
// at 1 and C at 0.
TEST_F(EventPipeTest, DeliversFromTheLastPositionToTheFirstAndUnregisterMovesTheLastIntoTheGap) {
    EventPipe::Post(Ping{0});  // no handlers: nothing happens
    Handler a("A"), b("B"), c("C");
    a.Join();
    b.Join();
    c.Join();
    EventPipe::Post(Ping{1});
    EXPECT_EQ(g_calls, Calls({"C:1", "B:1", "A:1"}));

    g_calls.clear();
    a.Leave();  // the list reads C, B
    EventPipe::Post(Ping{2});
    EXPECT_EQ(g_calls, Calls({"B:2", "C:2"}));

    g_calls.clear();
    a.Leave();  // not registered: nothing changes
    EventPipe::Post(Ping{3});
    EXPECT_EQ(g_calls, Calls({"B:3", "C:3"}));
}

// Registrations are not merged: two joins give two calls for one post, and one Unregister takes
// away just one of them.
TEST_F(EventPipeTest, AHandlerRegisteredTwiceIsCalledTwiceUntilOneUnregister) {
    Handler a("A");
    a.Join();
    a.Join();
    EventPipe::Post(Ping{1});
    a.Leave();
    EventPipe::Post(Ping{2});
    EXPECT_EQ(g_calls, Calls({"A:1", "A:1", "A:2"}));
}

// The changer joined last and so runs first. Were the message shared, the log would read
// "first:99" instead of "first:1".
TEST_F(EventPipeTest, EachHandlerGetsItsOwnCopyOfTheMessage) {
    Handler first("first"), changer("changer", [](Ping& message) { message.value = 99; });
    first.Join();
    changer.Join();
    EventPipe::Post(Ping{1});
    EXPECT_EQ(g_calls, Calls({"changer:1", "first:1"}));
}

TEST_F(EventPipeTest, AHandlerLeavingDuringAPostLetsEveryOtherHandlerRunExactlyOnce) {
    // Positions 0..3 hold A, B, C, D; the post visits D, C, B, A. Each case lets one handler leave
    // (itself or another) from inside its call.
    struct Case {
        const char* what;
        int actor;  // index of the handler that acts
        int leaver;
        std::vector<std::string> calls;
        std::vector<std::string> next;  // the following post
    };
    // In "middle leaves itself", B frees position 1 and D moves there. The post goes on with A at
    // 0, and the next one visits C, D, A. In "one leaves a handler still to come", C removes A and
    // D moves to position 0; the post reaches that position but must not call D again, so it ends
    // after B.
    const std::vector<Case> cases = {
        {"first called leaves itself", 3, 3, {"D:1", "C:1", "B:1", "A:1"}, {"C:2", "B:2", "A:2"}},
        {"middle leaves itself", 1, 1, {"D:1", "C:1", "B:1", "A:1"}, {"C:2", "D:2", "A:2"}},
        {"last called leaves itself", 0, 0, {"D:1", "C:1", "B:1", "A:1"}, {"C:2", "B:2", "D:2"}},
        {"one leaves a handler still to come", 2, 0, {"D:1", "C:1", "B:1"}, {"C:2", "B:2", "D:2"}},
        {"one leaves a handler already called", 1, 3, {"D:1", "C:1", "B:1", "A:1"}, {"C:2", "B:2", "A:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        // Built anew for each case. Their destruction unregisters whoever is still joined, so the
        // next case starts from an empty list.
        std::vector<std::unique_ptr<Handler>> handlers;
        for (const char* name : {"A", "B", "C", "D"}) handlers.push_back(std::make_unique<Handler>(name));
        Handler* leaver = handlers[c.leaver].get();
        // Limits the action to one removal, so the second post shows the list exactly as the first
        // one left it.
        bool done = false;
        handlers[c.actor]->action = [&](Ping&) {
            if (!done) leaver->Leave();
            done = true;
        };
        for (auto& h : handlers) h->Join();

        EventPipe::Post(Ping{1});
        EXPECT_EQ(g_calls, c.calls);
        g_calls.clear();
        EventPipe::Post(Ping{2});
        EXPECT_EQ(g_calls, c.next);
    }
}

// Removing A moves D to position 0, then removing B moves C to position 1, leaving D, C. The post
// began at position 3 and must step over position 2, which is gone, call C at 1 and not call D
// again at 0.
TEST_F(EventPipeTest, AHandlerLeavingTwoOthersShortensTheListUnderThePost) {
    Handler a("A"), b("B"), c("C"), d("D", [&](Ping&) {
        a.Leave();
        b.Leave();
    });
    for (Handler* h : {&a, &b, &c, &d}) h->Join();
    EventPipe::Post(Ping{1});
    EXPECT_EQ(g_calls, Calls({"D:1", "C:1"}));
}

TEST_F(EventPipeTest, AHandlerRegisteredDuringAPostWaitsForTheNextOne) {
    Handler late("late");
    // B acts in the second post too; the check keeps late at a single registration.
    Handler a("A"), b("B", [&](Ping&) {
        if (late.joined == 0) late.Join();
    });
    a.Join();
    b.Join();
    EventPipe::Post(Ping{1});
    EXPECT_EQ(g_calls, Calls({"B:1", "A:1"}));
    g_calls.clear();
    EventPipe::Post(Ping{2});
    EXPECT_EQ(g_calls, Calls({"late:2", "B:2", "A:2"}));
}

// The list is A, oneShot, C. During oneShot's call late is added at position 3 and then drops to
// position 1 as oneShot leaves. The post continues at 0 with A, and the next post finds late
// between C and A.
TEST_F(EventPipeTest, AHandlerRegisteredDuringAPostAndMovedDownIsStillNotCalledByIt) {
    Handler late("late");
    // The action needs the address of the recorder it is being passed to, so it goes through a
    // pointer that is set before the post.
    Handler* self = nullptr;
    Handler a("A"), oneShot("oneShot", [&](Ping&) {
        late.Join();
        self->Leave();  // late moves into this position, already passed
    });
    self = &oneShot;
    a.Join();
    oneShot.Join();
    Handler c("C");
    c.Join();
    EventPipe::Post(Ping{1});
    EXPECT_EQ(g_calls, Calls({"C:1", "oneShot:1", "A:1"}));
    g_calls.clear();
    EventPipe::Post(Ping{2});
    EXPECT_EQ(g_calls, Calls({"C:2", "late:2", "A:2"}));
}

// Only value 1 triggers the inner post, which keeps B from posting without end. A sees 2 before 1
// because the inner post finishes inside B's call.
TEST_F(EventPipeTest, AnInnerPostRunsToItsEndBeforeTheOuterGoesOn) {
    Handler a("A"), b("B", [](Ping& message) {
        if (message.value == 1) EventPipe::Post(Ping{2});
    });
    a.Join();
    b.Join();
    EventPipe::Post(Ping{1});
    EXPECT_EQ(g_calls, Calls({"B:1", "B:2", "A:2", "A:1"}));
}

// The list is once, A, B. The inner post ends with once leaving, which puts B at position 0. The
// outer post still has A and position 0 ahead of it; it calls A and must recognise that B has
// already had this message.
TEST_F(EventPipeTest, AOneShotLeavingInAnInnerPostDoesNotMakeTheOuterCallAnyoneTwice) {
    Handler* self = nullptr;
    Handler once("once", [&](Ping&) { self->Leave(); });
    self = &once;
    Handler a("A"), b("B", [](Ping& message) {
        if (message.value == 1) EventPipe::Post(Ping{2});
    });
    once.Join();
    a.Join();
    b.Join();
    EventPipe::Post(Ping{1});  // once leaves in the inner post, and B moves into its place
    EXPECT_EQ(g_calls, Calls({"B:1", "B:2", "A:2", "once:2", "A:1"}));
}

// B logs its call and then throws, so A is never reached. The second post shows that the failure
// leaves the list whole and the pipe usable.
TEST_F(EventPipeTest, AFailureInAHandlerStopsThatMessageOnlyAndReachesThePoster) {
    bool fail = true;
    Handler a("A"), b("B", [&](Ping&) {
        if (fail) throw std::runtime_error("handler failed");
    }), c("C");
    a.Join();
    b.Join();
    c.Join();
    EXPECT_THROW(EventPipe::Post(Ping{1}), std::runtime_error);
    EXPECT_EQ(g_calls, Calls({"C:1", "B:1"}));

    g_calls.clear();
    fail = false;
    EventPipe::Post(Ping{2});
    EXPECT_EQ(g_calls, Calls({"C:2", "B:2", "A:2"}));
}

TEST_F(EventPipeTest, HandlersOfOneTypeNeverSeeMessagesOfAnother) {
    Recorder<corvalin::HideStatusLabelEvent> hide("hide");
    Recorder<corvalin::VideoPlayerClosed> closed("closed");
    hide.Join();
    closed.Join();
    EventPipe::Post(corvalin::VideoPlayerClosed{});
    EXPECT_EQ(g_calls, Calls({"closed"}));
}

}  // namespace
