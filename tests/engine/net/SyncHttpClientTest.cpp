/*
 * Checks the blocking HTTP call against the shared development server: parallel calls, echoed
 * headers and bodies, error statuses, requests that get no reply, and refused input. Calls that
 * are expected to go out run on a thread of their own through std::async, and the test waits on
 * the future; the refusals are provoked by calling Send directly. A response reports failure in
 * its fields, while unacceptable input is reported by an exception.
 */
#include "engine/net/SyncHttpClient.h"

#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "tests/support/NetTestSupport.h"

using engine::SyncHttpClient;
using engine::SyncHttpRequest;
using engine::SyncHttpResponse;

namespace {

std::string Url(const std::string& path) { return testsupport::SharedDevServer().baseUrl() + path; }

SyncHttpResponse OnWorker(SyncHttpRequest request) {
    // std::launch::async forces a new thread instead of a deferred call on this one. get() blocks
    // until Send returns and rethrows whatever it threw.
    return std::async(std::launch::async, [request] { return SyncHttpClient::Send(request); }).get();
}

TEST(SyncHttpClientTest, ServesRequestsFromSeveralWorkersAtOnce) {
    std::vector<std::future<SyncHttpResponse>> tasks;
    for (int page = 1; page <= 6; ++page) {
        SyncHttpRequest request;
        request.url = Url("/api/resources?per_page=5&page=" + std::to_string(page));
        // The request is captured by value because the loop's local dies at the end of the pass,
        // while the task may still be reading it.
        tasks.push_back(std::async(std::launch::async, [request] { return SyncHttpClient::Send(request); }));
    }
    for (int page = 1; page <= 6; ++page) {
        SyncHttpResponse response = tasks[page - 1].get();
        ASSERT_TRUE(response.received) << response.error;
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.headers.Get("X-Total-Count"), "25");
        // 25 resources at 5 a page fill pages 1 to 5. Page 6 lies past the end and is still a 200
        // reply, with an empty array and the same total in its header.
        EXPECT_EQ(nlohmann::json::parse(response.body).size(), page <= 5 ? 5u : 0u);
    }
}

TEST(SyncHttpClientTest, PostWithHeadersAndErrorStatusesAreReplies) {
    SyncHttpRequest post;
    post.method = "POST";
    post.url = Url("/test/echo");
    post.headers.Add("Content-Type", "application/json");
    post.headers.Add("Referer", "https://dev.corvalin.invalid/");
    post.body = "{\"x\":1}";
    SyncHttpResponse echoed = OnWorker(post);
    ASSERT_TRUE(echoed.received);
    auto echo = nlohmann::json::parse(echoed.body);
    EXPECT_EQ(echo["body"], "{\"x\":1}");
    EXPECT_EQ(echo["headers"]["Referer"], "https://dev.corvalin.invalid/");

    // The same POST with an empty body must still announce its length as 0 instead of leaving the
    // header out.
    post.body.clear();
    echo = nlohmann::json::parse(OnWorker(post).body);
    EXPECT_EQ(echo["headers"]["Content-Length"], "0");

    SyncHttpRequest missing;
    missing.url = Url("/test/status/404");
    SyncHttpResponse notFound = OnWorker(missing);
    // received tells whether a reply arrived, not whether it was a success, so a 404 sets it and
    // keeps its body.
    EXPECT_TRUE(notFound.received);
    EXPECT_EQ(notFound.status, 404);
    EXPECT_EQ(notFound.body, "status 404");
}

TEST(SyncHttpClientTest, NoReplyAlwaysReturnsWithinTheTimeOuts) {
    engine::NetSettings settings = engine::NetSettings::Current();
    settings.apiTotalTimeoutMs = 500;
    testsupport::ScopedNetSettings scoped(settings);
    for (std::string url : {Url("/test/slow?ms=8000"),
                            "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/"}) {
        SyncHttpRequest request;
        request.url = url;
        auto started = std::chrono::steady_clock::now();
        SyncHttpResponse response = OnWorker(request);
        EXPECT_FALSE(response.received) << url;
        EXPECT_FALSE(response.error.empty());
        // The limit is 500 ms and the slow route would take 8 s, so 3 s leaves slack for thread
        // start and still proves that the limit ended the call.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    }
}

TEST(SyncHttpClientTest, RefusesOtherSchemesAndBadHeaders) {
    SyncHttpRequest file;
    file.url = "file:///etc/passwd";
    EXPECT_THROW(SyncHttpClient::Send(file), engine::ArgumentException);
    SyncHttpRequest gopher;
    gopher.url = "gopher://127.0.0.1/";
    EXPECT_THROW(SyncHttpClient::Send(gopher), engine::ArgumentException);
    SyncHttpRequest injected;
    injected.url = Url("/test/echo");
    // The line break would end X-A and begin a second header, X-B. Adding the value goes through;
    // it is Send that must refuse it.
    injected.headers.Add("X-A", "v\r\nX-B: w");
    EXPECT_THROW(SyncHttpClient::Send(injected), engine::ArgumentException);
}

}  // namespace
