/*
 * Sends GET requests through BaseRequests to the local test server and pins down what the callback
 * form and the routine form hand to their actions. The table tests script a reply where a row has
 * one, send through Callback or Routine, and let Run wait and gather an Outcome that Expect
 * compares with the row. The forms differ in which statuses succeed, how the error text is built
 * and how a header value is sent, so each has its own table. The last test drops requests at
 * awkward moments and watches the live counters return to zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/net/WebTransport.h"
#include "sources/common/BaseRequests.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using devservices::ScriptedReply;

namespace {

// Adds nothing, so that AddComponent gets a concrete component whose behaviour is exactly that of
// BaseRequests.
class TestRequests : public BaseRequests {};

// What one request ended with.
struct Outcome {
    // The two counts are kept apart so that a request which calls both actions, or one of them
    // twice, shows up as a failure.
    int afterCalls = 0;
    int errorCalls = 0;
    std::string text;  // the body (node text or reply text) or the error text
    // Filled by the component-wide error action, which receives a shorter message than the
    // request's own error action.
    std::vector<std::string> componentErrors;
};

class BaseRequestsTest : public corvalin::testing::ApiTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Url and Script need its server; the routine runner
        // must exist before a test starts a routine.
        ApiTest::SetUp();
        AsyncManager::Create();
        requests = engine::GameObject::Create("requests")->AddComponent<TestRequests>();
    }
    std::string Url(const std::string& path) const { return server().baseUrl() + path; }
    // Takes the path without the host, while Url adds the host for sending, so both must be given
    // the same path for the reply to be used.
    void Script(const std::string& path, ScriptedReply reply) { server().ScriptReply("GET", path, std::move(reply)); }

    // Sends through `start` (which wires the actions into `outcome`) and waits for the outcome,
    // then a few frames more so that a second call would show.
    Outcome Run(const std::function<void(Outcome&)>& start) {
        Outcome outcome;
        // The action refers to a local of this function, so it is taken off again below before the
        // function returns.
        requests->SetOnErrorCallback([&outcome](const std::string& e) { outcome.componentErrors.push_back(e); });
        start(outcome);
        // EXPECT is used because ASSERT can't be used in a function that returns a value; after a
        // timeout both counts stay 0 and Expect fails as well.
        EXPECT_TRUE(TickUntil([&] { return outcome.afterCalls + outcome.errorCalls > 0; }));
        Frames(3);
        requests->SetOnErrorCallback(nullptr);
        return outcome;
    }
    Outcome Callback(const std::string& url, bool json) {
        return Run([&](Outcome& o) {
            // The comma expression counts the call and keeps its text in one statement; a later
            // call would overwrite the text but still raise the count.
            auto onError = [&o](const std::string& e) { ++o.errorCalls, o.text = e; };
            if (json) {
                requests->GetRequest(url, nullptr, [&o](const engine::JSONNode& n) { ++o.afterCalls, o.text = n.ToString(); },
                                     onError);
            } else {
                requests->GetRequestNonJson(url, nullptr, [&o](const std::string& t) { ++o.afterCalls, o.text = t; },
                                            onError);
            }
        });
    }
    Outcome Routine(const std::string& url, bool json) {
        return Run([&](Outcome& o) {
            auto onError = [&o](const std::string& e) { ++o.errorCalls, o.text = e; };
            if (json) {
                // Creating the routine sends nothing by itself, so it is handed to the runner,
                // which is the only difference from Callback.
                AsyncManager::EvaluateRoutine(requests->GetRequestRoutine(
                    url, nullptr, [&o](const engine::JSONNode& n) { ++o.afterCalls, o.text = n.ToString(); }, onError));
            } else {
                AsyncManager::EvaluateRoutine(requests->GetRequestRoutineNonJson(
                    url, nullptr, [&o](const std::string& t) { ++o.afterCalls, o.text = t; }, onError));
            }
        });
    }

    // Owned by its game object; the last test destroys that object and must not use the pointer
    // afterwards.
    TestRequests* requests = nullptr;
};

struct Case {
    const char* name;
    // Either a path on the test server or a full address starting with "http", which is then sent
    // unchanged.
    std::string path;
    // Left empty when the server's own status route answers or when nothing listens at the
    // address.
    std::optional<ScriptedReply> script;
    bool json;
    bool after;             // which action
    std::string text;       // exact, or a prefix when it ends in "*"
    std::string component;  // what the component-wide action gets (error cases), same rule
};

// Checks that exactly one action ran exactly once, then compares the texts; the row's name goes
// into the trace since the rows share these lines.
void Expect(const Case& c, const Outcome& o) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(o.afterCalls, c.after ? 1 : 0);
    EXPECT_EQ(o.errorCalls, c.after ? 0 : 1);
    auto matches = [](const std::string& expected, const std::string& got) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test. A lone "*" leaves an empty prefix and so accepts any text, even an empty
        // one.
        if (!expected.empty() && expected.back() == '*') return got.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
        return got == expected;
    };
    EXPECT_TRUE(matches(c.text, o.text)) << "got: " << o.text;
    if (c.after) {
        EXPECT_TRUE(o.componentErrors.empty());
    } else {
        // ASSERT leaves the function here when the count is wrong, which protects the index on the
        // next line.
        ASSERT_EQ(o.componentErrors.size(), 1u);
        EXPECT_TRUE(matches(c.component, o.componentErrors[0])) << "got: " << o.componentErrors[0];
    }
}

ScriptedReply Reply(int status, std::string body, bool drop = false) {
    // The second member stays at its default, and the body is moved because it is taken by value.
    ScriptedReply reply{status, {}, std::move(body), "application/json"};
    reply.dropConnection = drop;
    return reply;
}

TEST_F(BaseRequestsTest, CallbackFormSucceedsAtExactly200) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/x";
    // Only 200 counts as success, so 204 goes to the error action although it is a success status
    // in HTTP. The text carries the code and reason but not the reply body, and connection
    // failures give code 0. The JSON form also refuses "[1,2]", while the text form passes any 200
    // body through.
    const Case cases[] = {
        {"200 JSON", "/test/base", Reply(200, R"({"a":1})"), true, true, R"({"a":1})", ""},
        {"200 JSON as text", "/test/base", Reply(200, R"({"a":1})"), false, true, R"({"a":1})", ""},
        {"200 not JSON", "/test/base", Reply(200, "[1,2]"), true, false,
         "Error occured. The code is 200.\nError message says: Reply is not valid JSON", "Reply is not valid JSON"},
        {"200 not JSON as text", "/test/base", Reply(200, "plain"), false, true, "plain", ""},
        {"204", "/test/status/204", std::nullopt, true, false,
         "Error occured. The code is 204.\nError message says: No Content", "No Content"},
        {"304", "/test/status/304", std::nullopt, false, false,
         "Error occured. The code is 304.\nError message says: Not Modified", "Not Modified"},
        {"404 with JSON", "/test/base", Reply(404, R"({"error":"gone"})"), true, false,
         "Error occured. The code is 404.\nError message says: Not Found", "Not Found"},
        {"500", "/test/status/500", std::nullopt, true, false,
         "Error occured. The code is 500.\nError message says: Internal Server Error", "Internal Server Error"},
        {"refused port", refused, std::nullopt, true, false, "Error occured. The code is 0.\nError message says: *",
         "*"},
        {"dropped connection", "/test/base", Reply(200, R"({"a":"a long enough body"})", true), true, false,
         "Error occured. The code is 0.\nError message says: *", "*"},
    };
    for (const Case& c : cases) {
        if (c.script) Script(c.path, *c.script);
        Outcome o = Callback(c.path.starts_with("http") ? c.path : Url(c.path), c.json);
        Expect(c, o);
        // The pattern's length includes its star, so a prefix of n characters needs a text of at
        // least n + 2, which proves that a reason follows it.
        if (!c.after && c.text.ends_with("*")) {
            EXPECT_GT(o.text.size(), c.text.size()) << "the client's reason follows";
        }
        // Several rows script the same path, so a reply left over from one row must not answer the
        // next.
        server().ClearScriptedReplies();
    }
}

TEST_F(BaseRequestsTest, RoutineFormSucceedsFrom200To299) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/x";
    // Longer than the 1024 characters of the body that the error text keeps, so the row below
    // shows the cut.
    const std::string longBody(3000, 'b');
    // Here 204 succeeds as text with an empty body, but fails as JSON because an empty body does
    // not parse. The reason is preceded by its code, and the JSON form appends the body while the
    // text form leaves it out. A dropped connection keeps code 200, where the callback form
    // reports 0.
    const Case cases[] = {
        {"200 JSON", "/test/base", Reply(200, R"({"a":1})"), true, true, R"({"a":1})", ""},
        {"200 not JSON", "/test/base", Reply(200, "[1,2]"), true, false,
         "Error occured. The code is 200. \n Error message says: Reply is not valid JSON \n Text is: [1,2]",
         "Reply is not valid JSON"},
        {"200 not JSON as text", "/test/base", Reply(200, "plain"), false, true, "plain", ""},
        {"204", "/test/status/204", std::nullopt, true, false,
         "Error occured. The code is 204. \n Error message says: Reply is not valid JSON \n Text is: ",
         "Reply is not valid JSON"},
        {"204 as text", "/test/status/204", std::nullopt, false, true, "", ""},
        {"304", "/test/status/304", std::nullopt, true, false,
         "Error occured. The code is 304. \n Error message says: 304 Not Modified \n Text is: ", "304 Not Modified"},
        {"404 with JSON", "/test/base", Reply(404, R"({"error":"gone"})"), true, false,
         "Error occured. The code is 404. \n Error message says: 404 Not Found \n Text is: {\"error\":\"gone\"}",
         "404 Not Found"},
        {"404 as text has no body part", "/test/base", Reply(404, R"({"error":"gone"})"), false, false,
         "Error occured. The code is 404. \n Error message says: 404 Not Found", "404 Not Found"},
        {"500 with a long body", "/test/base", Reply(500, longBody), true, false,
         "Error occured. The code is 500. \n Error message says: 500 Internal Server Error \n Text is: " +
             longBody.substr(0, 1024),
         "500 Internal Server Error"},
        {"refused port", refused, std::nullopt, true, false, "Error occured. The code is 0. \n Error message says: *",
         "*"},
        {"dropped connection", "/test/base", Reply(200, R"({"a":"a long enough body"})", true), true, false,
         "Error occured. The code is 200. \n Error message says: *", "*"},
    };
    for (const Case& c : cases) {
        if (c.script) Script(c.path, *c.script);
        Expect(c, Routine(c.path.starts_with("http") ? c.path : Url(c.path), c.json));
        server().ClearScriptedReplies();
    }
    // Success, refusal, parse failure and dropped connection have all run by now, so a request
    // kept by one of those paths would show here.
    EXPECT_EQ(BaseRequests::liveRoutineRequests(), 0);
}

TEST_F(BaseRequestsTest, HeadersAndTheBeforeActionInEachForm) {
    const BaseRequests::Headers headers{{"X-Probe", "(x)"}, {"X-Empty", std::nullopt}};
    struct Seen {
        // These starting values differ from the expected ones, so a before-action that never runs
        // fails the checks instead of passing by chance.
        std::size_t requestsAtBefore = 99;
        int liveAtBefore = -1;
        std::string probe = "none";
    };
    // The value-less header goes out empty (the stand-in drops it); the request still goes.
    auto read = [](Seen& seen, const engine::JSONNode& echo) { seen.probe = echo["headers"]["X-Probe"].Value(); };
    Seen callback, routine;
    // No error action is given, so a failed request would raise neither count and the wait in Run
    // would report it.
    Outcome a = Run([&](Outcome& o) {
        requests->GetRequest(
            Url("/test/echo"),
            [&] {
                callback.requestsAtBefore = server().requests().size();
                callback.liveAtBefore = BaseRequests::liveRoutineRequests();
            },
            [&](const engine::JSONNode& echo) { ++o.afterCalls, read(callback, echo); }, nullptr, headers);
    });
    Outcome b = Run([&](Outcome& o) {
        AsyncManager::EvaluateRoutine(requests->GetRequestRoutine(
            Url("/test/echo"),
            [&] {
                routine.requestsAtBefore = server().requests().size();
                routine.liveAtBefore = BaseRequests::liveRoutineRequests();
            },
            [&](const engine::JSONNode& echo) { ++o.afterCalls, read(routine, echo); }, nullptr, headers));
    });
    EXPECT_EQ(callback.requestsAtBefore, 0u) << "runs before the request is sent";
    // The counter covers the routine form's requests, so it stays 0 here although a callback
    // request is about to go out.
    EXPECT_EQ(callback.liveAtBefore, 0);
    EXPECT_EQ(callback.probe, "(x)");
    // The one request counted is the callback form's, still in the server's log; 2 would mean the
    // routine's own had already gone out.
    EXPECT_EQ(routine.requestsAtBefore, 1u) << "runs before the routine's request is sent";
    EXPECT_EQ(routine.liveAtBefore, 1) << "runs once the web request exists";
    // The same header value arrives with its parentheses from the callback form and without them
    // from the routine form.
    EXPECT_EQ(routine.probe, "x");
}

TEST_F(BaseRequestsTest, RoutineReleasesItsRequestOnEveryPath) {
    {
        // The inner block destroys the routine before it is ever run.
        engine::Routine unstarted = requests->GetRequestRoutine(Url("/test/echo"), nullptr, nullptr, nullptr);
    }
    Frames(3);
    EXPECT_TRUE(server().requests().empty()) << "a routine never started sends nothing";

    bool threw = false;
    AsyncManager::EvaluateRoutine(requests->GetRequestRoutine(
        Url("/test/echo"), nullptr,
        [&threw](const engine::JSONNode&) {
            threw = true;
            throw engine::InvalidOperationException("after-action failed");
        },
        nullptr));
    // Already 1 without a frame in between, because starting the routine runs it up to its first
    // wait.
    EXPECT_EQ(BaseRequests::liveRoutineRequests(), 1);
    EXPECT_TRUE(TickUntil([&] { return threw; }));
    // Gives the exception time to leave the routine, so the counters are read after its clean-up.
    Frames(2);
    EXPECT_EQ(BaseRequests::liveRoutineRequests(), 0);
    EXPECT_EQ(engine::WebTransport::activeCount(), 0u);
    bool logged = false;
    for (const auto& line : logLines) logged = logged || line.find("after-action failed") != std::string::npos;
    EXPECT_TRUE(logged) << "the error goes on to the routine runner";

    // A request in flight when its component goes is dropped without calling back.
    int calls = 0;
    // Both actions raise the same count, so either kind of late call would be noticed; the delay
    // keeps the request in flight when its component is destroyed.
    requests->GetRequest(Url("/test/slow?ms=200"), nullptr, [&calls](const engine::JSONNode&) { ++calls; },
                         [&calls](const std::string&) { ++calls; });
    engine::Object::Destroy(requests->gameObject());
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::WebTransport::activeCount(), 0u);
}

}  // namespace
