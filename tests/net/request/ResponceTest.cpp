/*
 * Checks how a reply turns headers, code and body into typed values, page counts, clock
 * differences and a success or error outcome, and how text is percent-encoded for different parts
 * of an address. The replies are built in memory by WithHeaders or Responce::Offline, so nothing
 * is sent. The clock and one service address are global state that a test replaces for a while;
 * both are put back so that later tests see the normal values.
 */
#include <gtest/gtest.h>

#include "engine/kernel/Clock.h"
#include "engine/kernel/MainThread.h"
#include "net/request/Constants.h"
#include "net/request/PercentEncoding.h"
#include "net/request/RequestExecutionException.h"
#include "net/request/Responce.h"
#include "core/config/ServiceAddresses.h"

using namespace corvalin;

namespace {

// Builds a reply in which the parsed and the plain body come from the same text. A code of 300 or
// more also gets the error text "failed", which the messages expected further down contain.
Responce WithHeaders(Responce::HeaderMap headers, std::int64_t code = 200, std::string body = "[]") {
    return Responce(engine::JSONNode::Parse(body), body, code, code < 300 ? "" : "failed", std::move(headers));
}

class ResponceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MarkMainThread(); }
    // The clock source is global, so a fixed time left in place would leak into the tests that
    // follow.
    void TearDown() override { engine::Clock::SetSource(nullptr); }
};

TEST_F(ResponceTest, PageCountRoundsTheTotalUpAndAMissingTotalGivesOnePage) {
    struct Case {
        const char* total;  // null: no header
        int perPage;
        int pages;
    };
    // 25 items at 10 a page need 3 pages, 20 need exactly 2 and 0 need none. With no header the
    // answer is 1 for every page size tried, and blanks around the number are accepted.
    const Case cases[] = {{"25", 10, 3}, {"20", 10, 2}, {"0", 10, 0}, {nullptr, 10, 1}, {nullptr, 2, 1}, {nullptr, 1, 1}, {" 7 ", 7, 1}, {"3", 1, 3}};
    for (const Case& c : cases) {
        Responce::HeaderMap headers;
        if (c.total) headers["x-total-count"] = c.total;  // names compare without case
        EXPECT_EQ(WithHeaders(headers).GetPageCount(c.perPage), c.pages) << (c.total ? c.total : "missing");
    }
    EXPECT_EQ(WithHeaders({{"X-Total-Count", "25"}}).TotalCount(), 25);
    // -1 stands for a missing total, which keeps it apart from a real total of 0; GetPageCount
    // answers 1 for the former and 0 for the latter.
    EXPECT_EQ(WithHeaders({}).TotalCount(), -1);
    // A page size of 0 is refused even when there is no total to divide. On the next line, a total
    // that is present but not a number throws instead of counting as missing.
    EXPECT_THROW(WithHeaders({}).GetPageCount(0), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(WithHeaders({{"X-Total-Count", "many"}}).GetPageCount(10), engine::FormatException);
}

TEST_F(ResponceTest, DeltaIsTheLocalClockMinusTheServerClock) {
    // The fixed local time ends in 500, so a server time of 1700000000000 gives 500 and one of
    // 1700000001000 gives -500.
    engine::Clock::SetSource([] { return std::int64_t{1'700'000'000'500}; });
    EXPECT_EQ(WithHeaders({{"X-Server-Time", "1700000000000"}}).GetDelta(), 500);
    EXPECT_EQ(WithHeaders({{"X-Server-Time", "1700000001000"}}).GetDelta(), -500) << "a server clock ahead";
    EXPECT_EQ(WithHeaders({}).GetDelta(), 0) << "missing: times are taken as they stand";
    EXPECT_EQ(Responce::Offline().GetDelta(), 0) << "no headers at all";
}

TEST_F(ResponceTest, HeadersConvertToTheAskedTypeOrGiveTheDefault) {
    // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647. Read as int64 it
    // converts; read as int it must throw, not wrap around.
    Responce reply = WithHeaders({{"X-Int", "-12"}, {"X-Text", "abc"}, {"X-Big", "99999999999"}});
    EXPECT_EQ(reply.GetHeader<int>("X-Int", 0), -12);
    EXPECT_EQ(reply.GetHeader<std::int64_t>("X-Big", 0), 99999999999);
    EXPECT_EQ(reply.GetHeader<std::string>("X-Text", ""), "abc");
    EXPECT_EQ(reply.GetHeader<int>("X-Missing", 5), 5);
    EXPECT_EQ(reply.GetHeader<double>("X-Int", 1.5), 1.5) << "no conversion for the type: the default";
    EXPECT_THROW(reply.GetHeader<int>("X-Text", 0), engine::FormatException);
    EXPECT_THROW(reply.GetHeader<int>("X-Big", 0), engine::FormatException);
    EXPECT_EQ(Responce::Offline().GetHeader<int>("X-Int", 3), 3) << "no headers at all";
}

TEST_F(ResponceTest, CheckCallsExactlyOneSideAndTurnsAThrowIntoTheErrorSide) {
    std::vector<std::string> seen;
    auto onError = [&](const std::string& text) { seen.push_back("error:" + text); };
    WithHeaders({}).Check([&] { seen.push_back("ok"); }, onError);
    // The success callback itself throws here, and its message must reach the error side instead
    // of escaping from Check.
    WithHeaders({}).Check([] { throw engine::FormatException("bad body"); }, onError);
    WithHeaders({}, 502, "{\"error\":\"down\"}").Check([&] { seen.push_back("ok"); }, onError);
    // Null callbacks are allowed even for a failed reply, and the call adds no entry to seen.
    WithHeaders({}, 502).Check(nullptr, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"ok", "error:bad body", "error:502: failed\n {\"error\":\"down\"}"}));

    std::string rejected;
    // Without callbacks Check returns a promise instead: rejected with the typed exception for a
    // 401, resolved for a 200.
    WithHeaders({}, 401, "{}").Check().Catch([&](const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const RequestExecutionException& error) {
            rejected = error.Message();
        }
    });
    EXPECT_EQ(rejected, "401: failed\n {}");
    EXPECT_EQ(WithHeaders({}).Check().state(), engine::PromiseState::Resolved);
}

TEST_F(ResponceTest, PercentEncodingKeepsEachFormToWhatItsPlaceAllows) {
    using Networking::PercentEncoding;
    struct Case {
        std::string text;
        std::string segment;
        std::string query;
        std::string unreserved;
    };
    // Segment encodes the slash and question mark, which would end a path segment, but keeps & =
    // +. QueryComponent does the opposite. Unreserved keeps just letters, digits and ~ - . _ from
    // these inputs. A whole segment of one or two dots is encoded since it would otherwise move
    // within the path, while three dots are an ordinary name. "%41" becomes "%2541": text that
    // already looks encoded is encoded again, so callers must pass raw text.
    const Case cases[] = {
        {"a/b", "a%2Fb", "a/b", "a%2Fb"},
        {"..", "%2E%2E", "..", ".."},
        {".", "%2E", ".", "."},
        {"...", "...", "...", "..."},
        {"x?y#z", "x%3Fy%23z", "x?y%23z", "x%3Fy%23z"},
        {"youtube:abc", "youtube:abc", "youtube:abc", "youtube%3Aabc"},
        {"\xc3\xbc", "%C3%BC", "%C3%BC", "%C3%BC"},
        {"%41", "%2541", "%2541", "%2541"},
        {"", "", "", ""},
        {"a b", "a%20b", "a%20b", "a%20b"},
        {"k=v&w+x", "k=v&w+x", "k%3Dv%26w%2Bx", "k%3Dv%26w%2Bx"},
        {"!$'()*,;@~-._", "!$'()*,;@~-._", "!$'()*,;@~-._", "%21%24%27%28%29%2A%2C%3B%40~-._"},
        {"\n\x7f[]", "%0A%7F%5B%5D", "%0A%7F%5B%5D", "%0A%7F%5B%5D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentEncoding::Segment(c.text), c.segment) << c.text;
        EXPECT_EQ(PercentEncoding::QueryComponent(c.text), c.query) << c.text;
        EXPECT_EQ(PercentEncoding::Unreserved(c.text), c.unreserved) << c.text;
    }
}

TEST_F(ResponceTest, AvatarAddressesKeepTheIdInsideItsPathSegment) {
    // ApiBase is a global that other code reads, so the old value is saved here and restored
    // below.
    std::string previous = ServiceAddresses::ApiBase;
    ServiceAddresses::ApiBase = "https://api.example.test/";
    EXPECT_EQ(Networking::Constants::GetAvatarUrl("u-1"), "https://api.example.test/users/u-1/avatar?type=normal");
    EXPECT_EQ(Networking::Constants::GetAvatarUrl(""), "");
    // The slash becomes %2F, so the leading dots stay part of one longer segment and need no
    // encoding; in the next case the id is just the two dots, and they are encoded.
    EXPECT_EQ(Networking::Constants::GetAvatarUrl("../admin?x=1#"),
              "https://api.example.test/users/..%2Fadmin%3Fx=1%23/avatar?type=normal");
    EXPECT_EQ(Networking::Constants::GetAvatarUrl(".."), "https://api.example.test/users/%2E%2E/avatar?type=normal");
    ServiceAddresses::ApiBase = previous;
    EXPECT_EQ(Networking::Constants::GetVimblaAvatarUrl("v9"),
              ServiceAddresses::VimblaApiBase + "users/v9/avatar?type=normal");
}

}  // namespace
