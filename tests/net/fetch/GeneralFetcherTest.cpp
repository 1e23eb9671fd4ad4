/*
 * Runs the blocking fetcher against a small HTTP server on the loopback address and checks how it
 * reads text, headers, statuses and failures. The server lives on its own thread for the length of
 * one test, and requests go out from a worker thread because the fetcher refuses the main one. The
 * last test needs no network: it reads a request from JSON and writes a response back.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <future>
#include <thread>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "net/fetch/GeneralFetcher.h"

using corvalin::FetchRequest;
using corvalin::FetchResponse;
using corvalin::GeneralFetcher;

namespace {

// A loopback server with the routes the fetcher tests need.
class FetchServer {
public:
    FetchServer() {
        _server.Get("/lines", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Pair", "one, two");
            res.set_content("first\r\nsecond", "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        _server.Get("/latin", [](const httplib::Request&, httplib::Response& res) {
            // The single byte e9 is an accented e in ISO-8859-1. The client has to honour the
            // charset to turn it into the two UTF-8 bytes c3 a9.
            res.set_content(std::string("caf\xe9"), "text/plain; charset=ISO-8859-1");
        });
        _server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("type=" + req.get_header_value("Content-Type") + " length=" +
                                req.get_header_value("Content-Length") + " body=" + req.body,
                            "text/plain");
        });
        // The port is bound before the thread starts, so Url() has its number as soon as the
        // constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        // The loop after this line waits until the server is accepting. Without it a very short
        // test could call stop() before the server runs, and the join would then wait for ever.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() has to come first, because the thread leaves its listening call only then.
    ~FetchServer() {
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// Fetches on a worker thread, as the app does.
FetchResponse FetchOffMain(const FetchRequest& request) {
    // get() blocks until the worker is done, which keeps the captured reference valid, and
    // rethrows the worker's exception here, so tests can catch it as if they had called Fetch
    // directly.
    return std::async(std::launch::async, [&] { return GeneralFetcher().Fetch(request); }).get();
}

class GeneralFetcherTest : public ::testing::Test {
protected:
    // Marks the test's own thread as the main one, which gives the direct Fetch call in the
    // refusal test something to be refused for.
    void SetUp() override { engine::MarkMainThread(); }
    FetchServer server;
};

TEST_F(GeneralFetcherTest, ReadsBodiesLineByLineAndSplitsHeadersAtCommas) {
    // The verb is given in lower case to show that its case doesn't matter.
    FetchResponse response = FetchOffMain(FetchRequest("get", server.Url("/lines")));
    EXPECT_EQ(response.ResponseStatus(), 200);
    // Line ends are normalised: CRLF becomes LF, and the last line gains a newline that the server
    // never sent.
    EXPECT_EQ(response.ResponseText(), "first\nsecond\n");
    ASSERT_NE(response.Header("x-pair"), nullptr);
    // The header is found under a differently cased name. Splitting happens at the comma alone, so
    // the second value keeps its leading space.
    EXPECT_EQ(*response.Header("x-pair"), (std::vector<std::string>{"one", " two"}));
    EXPECT_EQ(FetchOffMain(FetchRequest("GET", server.Url("/latin"))).ResponseText(), "caf\xc3\xa9\n");
}

TEST_F(GeneralFetcherTest, ErrorStatusesReachTheCallerAndNoReplyGives524) {
    FetchResponse missing = FetchOffMain(FetchRequest("GET", server.Url("/missing")));
    EXPECT_EQ(missing.ResponseStatus(), 404);
    EXPECT_EQ(missing.ResponseText(), "no such thing\n");

    // A connection that can't be made doesn't throw: it gives a made-up response with status 524,
    // a fixed text and no headers.
    FetchResponse nobody = FetchOffMain(FetchRequest("GET", "http://127.0.0.1:1/closed"));
    EXPECT_EQ(nobody.ResponseStatus(), 524);
    EXPECT_EQ(nobody.ResponseText(), "Timeout Occured");
    EXPECT_TRUE(nobody.Headers().empty());
}

TEST_F(GeneralFetcherTest, PostsJsonByDefaultWithZeroLengthForAnEmptyBody) {
    // Even without a body the request carries a Content-Length of 0. The final newline comes from
    // the line-by-line reading, not from the server.
    EXPECT_EQ(FetchOffMain(FetchRequest("POST", server.Url("/echo"))).ResponseText(),
              "type=application/json length=0 body=\n");
    corvalin::FetchRequestHeaders headers{{"Content-Type", "text/plain"}};
    // The length counts bytes, not characters: h takes one and the accented letter two, which
    // makes 3. The given content type replaces the JSON default.
    EXPECT_EQ(FetchOffMain(FetchRequest("post", server.Url("/echo"), std::string("h\xc3\xa9"), headers)).ResponseText(),
              "type=text/plain length=3 body=h\xc3\xa9\n");
}

TEST_F(GeneralFetcherTest, RefusesOtherVerbsTheMainThreadAndMissingFields) {
    try {
        FetchOffMain(FetchRequest("PUT", server.Url("/lines")));
        FAIL() << "PUT was served";
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Only GET and POST requests are supported now");
    }
    // Called directly on the test's thread, with a valid request, so that the thread is the sole
    // reason for the refusal.
    EXPECT_THROW(GeneralFetcher().Fetch(FetchRequest("GET", server.Url("/lines"))), engine::InvalidOperationException);
    try {
        // Both fields are missing, and the error names the verb, so that one is checked first.
        FetchRequest(std::nullopt, std::nullopt);
        FAIL();
    } catch (const engine::ArgumentNullException& e) {
        EXPECT_NE(std::string(e.what()).find("verb"), std::string::npos);
    }
    EXPECT_THROW(FetchRequest("GET", std::nullopt), engine::ArgumentNullException);
    EXPECT_THROW(FetchResponse(FetchRequest("GET", "u"), std::nullopt, 200), engine::ArgumentNullException);
}

TEST(FetchRequestJsonTest, ReadsMembersIgnoringCaseAndWritesTheResponseInOrder) {
    // Member names are matched whatever their case, and a null body reads as no body.
    auto node = engine::JSONNode::Parse(R"({"VERB":"get","Url":"http://h/x","body":null,"Headers":{"a":"1"}})");
    FetchRequest request = FetchRequest::FromJson(node);
    EXPECT_EQ(request.Verb(), "get");
    EXPECT_EQ(request.Url(), "http://h/x");
    EXPECT_FALSE(request.Body());
    ASSERT_TRUE(request.Headers());
    EXPECT_EQ(request.Headers()->front(), (std::pair<std::string, std::string>{"a", "1"}));
    FetchResponse response(request, std::string("ok"), 200, {{"X", {"1", " 2"}}});
    // Compared as text, so the order of members is part of the contract. The verb is written as it
    // was given, in lower case, and the absent body is written as null.
    EXPECT_EQ(response.ToJson(), R"({"headers":{"X":["1"," 2"]},"status":200,"body":"ok","request":)"
                                 R"({"body":null,"headers":{"a":"1"},"url":"http://h/x","verb":"get"}})");
}

}  // namespace
