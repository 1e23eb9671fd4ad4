/*
 * Drives the callback-style HTTP request against a local development server and checks what it
 * reports for success, HTTP errors, failures and aborts. A test creates a request, Watch attaches
 * callbacks that record into an Outcome, and pumping lets those callbacks run until completion is
 * seen. A received reply of any status arrives as a response; a failure arrives as a null one,
 * with the reason in the request's state and error. The server is shared between tests, so its
 * script and its log are cleared before each.
 */
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "engine/net/WebTransport.h"
#include "tests/support/NetTestSupport.h"

using engine::HttpRequest;
using engine::HttpRequestState;
using engine::HttpResponse;
using testsupport::PumpUntil;

namespace {

// Collects what the callbacks of one request reported. An empty response after a call means
// completion came with a null pointer, and calls reveals a completion reported twice.
struct Outcome {
    int calls = 0;
    // Starts as true and is and-ed with each callback's check, so a single call on another thread
    // leaves it false.
    bool onMainThread = true;
    std::optional<HttpResponse> response;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
};

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server().ClearScriptedReplies();
        server().ClearRequests();
    }
    // Drops whatever a test left in flight, so no late callback runs during the next one.
    void TearDown() override { engine::WebTransport::CancelAll(); }
    static devservices::DevServer& server() { return testsupport::SharedDevServer(); }
    static std::string Url(const std::string& path) { return server().baseUrl() + path; }

    // The callbacks keep a reference to the outcome, so it must live as long as they can still
    // run. The response is copied, which lets a test read it after the callback has returned.
    static void Watch(HttpRequest& request, Outcome& outcome) {
        request.OnDownloadProgress([&outcome](HttpRequest&, std::int64_t received, std::int64_t total) {
            outcome.onMainThread = outcome.onMainThread && engine::IsMainThread();
            outcome.progress.emplace_back(received, total);
        });
        request.OnCompleted([&outcome](HttpRequest&, const HttpResponse* response) {
            outcome.onMainThread = outcome.onMainThread && engine::IsMainThread();
            ++outcome.calls;
            if (response) outcome.response = *response;
        });
    }
    static Outcome Run(const std::shared_ptr<HttpRequest>& request, int timeoutMs = 10000) {
        Outcome outcome;
        Watch(*request, outcome);
        request->Send();
        // EXPECT is used because the ASSERT macros return without a value and need a void
        // function. On a timeout the outcome comes back with calls at 0.
        EXPECT_TRUE(PumpUntil([&] { return outcome.calls > 0; }, timeoutMs));
        return outcome;
    }
};

TEST_F(HttpRequestTest, CompletesOnTheMainThreadWithStatusHeadersAndBody) {
    auto request = HttpRequest::Create("GET", Url("/photos/ports?per_page=9&page=0"));
    request->AddHeader("Referer", "https://dev.corvalin.invalid/");
    Outcome outcome = Run(request);
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(outcome.response->statusCode, 200);
    EXPECT_EQ(outcome.response->statusMessage, "OK");
    EXPECT_EQ(outcome.response->headers.Get("x-total-count"), "20");
    // Page size 9 limits the body to 9 entries, while the header above still gives the full count
    // of 20.
    EXPECT_EQ(nlohmann::json::parse(outcome.response->body).size(), 9u);
    EXPECT_EQ(request->state(), HttpRequestState::Finished);
    EXPECT_EQ(server().requests().back().Header("Referer"), "https://dev.corvalin.invalid/");
}

TEST_F(HttpRequestTest, AnHttpErrorIsAResponseWithItsStatusMessage) {
    Outcome outcome = Run(HttpRequest::Create("GET", Url("/test/status/404")));
    // Not-found is still an answer from the server, so the response is present, unlike in the
    // failure cases below.
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->statusCode, 404);
    EXPECT_EQ(outcome.response->statusMessage, "Not Found");
    EXPECT_EQ(outcome.response->body, "status 404");
}

TEST_F(HttpRequestTest, ProgressGrowsAndEndsAtTheTotal) {
    // A chunked reply does not announce its length up front, yet the last progress call must
    // report 600000 for both received and total.
    for (std::string path : {"/test/bytes?n=600000", "/test/bytes?n=600000&chunked=1"}) {
        Outcome outcome = Run(HttpRequest::Create("GET", Url(path)));
        ASSERT_TRUE(outcome.response) << path;
        ASSERT_FALSE(outcome.progress.empty());
        for (std::size_t i = 1; i < outcome.progress.size(); ++i) {
            EXPECT_GE(outcome.progress[i].first, outcome.progress[i - 1].first) << path;
        }
        EXPECT_EQ(outcome.progress.back().first, 600000) << path;
        EXPECT_EQ(outcome.progress.back().second, 600000) << path;
        EXPECT_EQ(outcome.response->body.size(), 600000u);
    }
}

TEST_F(HttpRequestTest, NoResponseForFailuresTimeOutsAndAbort) {
    engine::NetSettings settings = engine::NetSettings::Current();
    // Low enough that the 5000-byte reply below breaks it.
    settings.maxBodyBytes = 1000;
    testsupport::ScopedNetSettings scoped(settings);
    // Each case fails for a different reason: nothing listening, too slow, too large, or a scheme
    // that is not allowed. The slow one has 300 ms for a reply that takes 5000, and its error text
    // quotes that limit; the others pass 0 and fail without timing out.
    struct Case {
        std::string url;
        long timeoutMs;
        HttpRequestState state;
        std::string error;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/", 0, HttpRequestState::Error,
         "Cannot connect to destination host"},
        {Url("/test/slow?ms=5000"), 300, HttpRequestState::TimedOut,
         "Request timeout: not done within 300 ms (total limit)"},
        {Url("/test/bytes?n=5000"), 0, HttpRequestState::Error, "Response body exceeds the limit of 1000 bytes"},
        {"file:///etc/hostname", 0, HttpRequestState::Error,
         "Unsupported URL scheme 'file': only http and https are allowed"},
    };
    for (const auto& c : cases) {
        auto request = HttpRequest::Create("GET", c.url);
        request->SetTimeoutMs(c.timeoutMs);
        Outcome outcome = Run(request);
        EXPECT_EQ(outcome.calls, 1) << c.url;
        EXPECT_FALSE(outcome.response) << c.url;
        EXPECT_EQ(request->state(), c.state) << c.url;
        EXPECT_EQ(request->error(), c.error);
    }

    auto aborted = HttpRequest::Create("GET", Url("/test/slow?ms=5000"));
    Outcome outcome;
    Watch(*aborted, outcome);
    aborted->Send();
    // One pump gives the transport a turn at the request before it is aborted.
    engine::WebTransport::Pump();
    aborted->Abort();
    // No pump follows Abort(), so completion must be reported from within that call.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response);
    EXPECT_EQ(aborted->state(), HttpRequestState::Aborted);
    aborted->Abort();
    EXPECT_EQ(outcome.calls, 1) << "completion is reported once";
}

TEST_F(HttpRequestTest, PostSendsBodyAndRepeatedHeaders) {
    auto request = HttpRequest::Create("POST", Url("/test/echo"));
    request->SetHeader("Content-Type", "application/json");
    request->AddHeader("X-Tag", "one");
    request->AddHeader("X-Tag", "two");
    request->SetBody("{\"k\":\"v\"}");
    Outcome outcome = Run(request);
    ASSERT_TRUE(outcome.response);
    auto echo = nlohmann::json::parse(outcome.response->body);
    EXPECT_EQ(echo["body"], "{\"k\":\"v\"}");
    EXPECT_EQ(server().requests().back().Header("Content-Type"), "application/json");
    // Content-Length is refused with an argument error, so a caller cannot set it to something
    // that contradicts the body.
    EXPECT_THROW(request->AddHeader("Content-Length", "0"), engine::ArgumentException);
    // A request is good for one run; sending it again after it has finished throws instead of
    // repeating the exchange.
    EXPECT_THROW(request->Send(), engine::InvalidOperationException);
}

}  // namespace
