/*
 * Checks the rules a reporter keeps between a source operation and its caller: at most one
 * Loading, then one outcome, with later reports dropped. The tests send sequences of reports
 * through a reporter and its copies, which share one state, and record what the callback receives.
 * They also cover callbacks that throw, are missing, report again or destroy the reporter while
 * running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "sources/common/RequestReporter.h"
#include "tests/support/EngineFixture.h"

namespace corvalin::testing {
namespace {

using Result = RequestResult<RemoteVideoItemDescription>;

std::string Letter(RequestStatus status) {
    switch (status) {
        case RequestStatus::Loading: return "L";
        case RequestStatus::Complete: return "C";
        case RequestStatus::Failed: return "F";
    }
    // Reached only by a value outside the three cases, and "?" then fails the comparison visibly.
    return "?";
}

class RequestReporterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The listener holds this fixture, so TearDown removes it before the base fixture is taken
        // down.
        AppLog::SetListener([this](AppLogLevel, const std::string& tag, const std::string& message) {
            logged.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    std::vector<std::string> logged;
};

// What the caller sees of a sequence of reports: "L" Loading, "C" Complete, "F" Failed.
TEST_F(RequestReporterTest, TheCallerSeesAtMostOneLoadingThenOneOutcome) {
    struct Case {
        const char* sent;
        const char* seen;
    };
    // A repeated Loading is dropped, as is whatever follows an outcome: "CLC" gives "C". The empty
    // row shows that a reporter which was sent nothing is not finished.
    const Case cases[] = {
        {"LC", "LC"},   {"LF", "LF"},  {"F", "F"},     {"C", "C"},
        {"LFC", "LF"},  // a partial read: the error, then the after-action with what was read
        {"LLC", "LC"},  {"CF", "C"},   {"FL", "F"},    {"CLC", "C"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        std::string seen;
        ItemsReporter reporter("Test", [&seen](const Result& r) { seen += Letter(r.status()); });
        ItemsReporter copy = reporter;  // every continuation holds its own copy
        bool useCopy = false;
        for (const char* step = c.sent; *step; ++step) {
            const ItemsReporter& by = useCopy ? copy : reporter;
            // Steps alternate between the two handles: in "LFC" the original sends L, the copy F
            // and the original C, which is dropped only because the copy's outcome is shared.
            useCopy = !useCopy;
            if (*step == 'L') by.Loading();
            if (*step == 'C') by.Complete(Result::List{});
            if (*step == 'F') by.Failed();
        }
        EXPECT_EQ(seen, c.seen);
        // Asked of the original even when the copy delivered the outcome, as in "LF".
        EXPECT_EQ(reporter.finished(), std::string(c.seen).find_first_of("CF") != std::string::npos);
    }
}

TEST_F(RequestReporterTest, CompleteCarriesTheListAndOtherReportsNone) {
    std::vector<Result> seen;
    ItemsReporter reporter("Test", [&seen](const Result& r) { seen.push_back(r); });
    auto item = std::make_shared<RemoteVideoItemDescription>();
    reporter.Loading();
    reporter.Complete(Result::List{item});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].resultList(), nullptr);
    ASSERT_NE(seen[1].resultList(), nullptr);
    // Compares pointers, so the caller must get the very item that was sent.
    EXPECT_EQ(seen[1].resultList()->at(0), item);

    std::vector<StreamRequestResult> streams;
    StreamReporter stream("Test", [&streams](const StreamRequestResult& r) { streams.push_back(r); });
    stream.Loading();
    stream.Complete("https://example.test/a.mp4");
    stream.Failed();
    // Two and not three, because the Failed after Complete is dropped.
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].status, RequestStatus::Loading);
    EXPECT_EQ(streams[0].streamUrl, "");
    EXPECT_EQ(streams[1].status, RequestStatus::Complete);
    EXPECT_EQ(streams[1].streamUrl, "https://example.test/a.mp4");
}

TEST_F(RequestReporterTest, AThrowingCallbackIsLoggedAndCountsAsDelivered) {
    int calls = 0;
    ItemsReporter reporter("SomeBridge", [&calls](const Result&) {
        ++calls;
        throw std::runtime_error("caller broke");
    });
    reporter.Failed();
    // The first call threw, yet the outcome counts as delivered, so this one reaches neither the
    // callback nor the log.
    reporter.Failed();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(logged.size(), 1u);
    // The reporter's name arrives as the log tag, and the listener above joins it to the message
    // with a colon.
    EXPECT_NE(logged[0].find("SomeBridge: A report callback failed: "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("caller broke"), std::string::npos) << logged[0];

    // No callback at all: the reports are taken and the outcome still latches.
    ItemsReporter silent("Test", nullptr);
    silent.Loading();
    EXPECT_FALSE(silent.finished());
    silent.Complete(Result::List{});
    EXPECT_TRUE(silent.finished());
}

TEST_F(RequestReporterTest, TheCallbackIsReleasedOnceTheOutcomeIsDelivered) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    // Moving the pointer in makes the callback its only owner, so the weak pointer expires exactly
    // when the callback is released.
    ItemsReporter reporter("Test", [held = std::move(held)](const Result&) {});
    reporter.Loading();
    // Loading must not release the callback, since the outcome still has to go through it.
    EXPECT_FALSE(watch.expired());
    reporter.Failed();
    EXPECT_TRUE(watch.expired()) << "what the caller's callback holds is let go after the outcome";
}

TEST_F(RequestReporterTest, ACallbackMayReportAgainOrDropTheLastHandleWhileItRuns) {
    std::string seen;
    // Made with no callback first, because the real one names this variable, which can't be used
    // in its own initialiser.
    auto reporter = std::make_unique<ItemsReporter>("Test", nullptr);
    *reporter = ItemsReporter("Test", [&](const Result& r) {
        seen += Letter(r.status());
        // The nested Failed runs the callback again before Loading returns, and that inner call
        // destroys the reporter. Both calls then unwind with the object gone, so the reporter must
        // not rely on its own members after calling back.
        if (r.status() == RequestStatus::Loading) reporter->Failed();  // an outcome from inside Loading
        if (r.status() == RequestStatus::Failed) reporter.reset();     // the last handle goes
    });
    reporter->Loading();
    EXPECT_EQ(seen, "LF");
    EXPECT_EQ(reporter, nullptr);
}

}  // namespace
}  // namespace corvalin::testing
