/*
 * Drives WebRequest from creation to completion against the shared development server and small
 * local listeners. A request is configured first, then sent, then pumped until its operation is
 * done; result, status code, error text and body are read after that. The cases cover methods and
 * headers, the split between protocol, connection and data errors, time and size limits,
 * redirects, the ban on other URL schemes, and who keeps a request alive. Limits come from the
 * process-wide NetSettings, which tests replace for the length of a scope.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/kernel/Exceptions.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebTransport.h"
#include "tests/support/NetTestSupport.h"

using engine::WebRequest;
using engine::WebRequestResult;
using testsupport::PumpUntil;

namespace {

// The server outlives a single test, so the fixture clears its state before a test and cancels
// leftover transfers after it.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replies scripted by an earlier test would otherwise answer here, and its recorded
        // requests would upset the tests that read requests().front() or count them.
        server().ClearScriptedReplies();
        server().ClearRequests();
    }
    void TearDown() override { engine::WebTransport::CancelAll(); }

    static devservices::DevServer& server() { return testsupport::SharedDevServer(); }
    static std::string Url(const std::string& path) { return server().baseUrl() + path; }

    // Sends and pumps until done.
    static std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request, int timeoutMs = 10000) {
        auto operation = request->SendWebRequest();
        // EXPECT is used because an ASSERT macro cannot stand in a function that returns a value.
        // The request is returned even when the wait runs out, so the caller's own checks still
        // report what state it was in.
        EXPECT_TRUE(PumpUntil([&] { return operation->isDone(); }, timeoutMs));
        return request;
    }
};

TEST_F(WebRequestTest, GetSendsHeadersAndReadsBodyAndResponseHeaders) {
    auto request = WebRequest::Get(Url("/test/echo?page=2&per_page=10"));
    request->SetRequestHeader("x-client-platform", "dev-cardboard/com.corvalin.vr");
    request->SetRequestHeader("Accept", "application/json, text/plain, */*");
    // Headers have to be in place before this call, since a request that has been sent refuses
    // further ones.
    Run(request);

    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    auto echo = nlohmann::json::parse(request->downloadHandler()->text());
    EXPECT_EQ(echo["method"], "GET");
    // The query must reach the server unchanged and in order, as part of the target.
    EXPECT_EQ(echo["target"], "/test/echo?page=2&per_page=10");
    EXPECT_EQ(echo["headers"]["x-client-platform"], "dev-cardboard/com.corvalin.vr");
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/json");
    EXPECT_EQ(request->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, PostPutDeleteAndCustomMethodsCarryTheirBodies) {
    struct Case {
        std::shared_ptr<WebRequest> request;
        std::string method;
        std::string body;
    };
    // Built ahead of the table because Create yields a request without a body; the body and its
    // type are attached in a second call before sending.
    auto patch = WebRequest::Create(Url("/test/echo"), "PATCH");
    patch->SetUploadData("patched", "text/plain");
    Case cases[] = {
        {WebRequest::Post(Url("/test/echo"), "{\"a\":1}", "application/json"), "POST", "{\"a\":1}"},
        {WebRequest::Post(Url("/test/echo"), "", "application/json"), "POST", ""},
        {WebRequest::Put(Url("/test/echo"), "put body", "text/plain"), "PUT", "put body"},
        {WebRequest::Delete(Url("/test/echo")), "DELETE", ""},
        {patch, "PATCH", "patched"},
    };
    for (auto& c : cases) {
        Run(c.request);
        ASSERT_EQ(c.request->result(), WebRequestResult::Success) << c.method << " " << c.request->error();
        auto echo = nlohmann::json::parse(c.request->downloadHandler()->text());
        EXPECT_EQ(echo["method"], c.method);
        EXPECT_EQ(echo["body"], c.body) << c.method;
    }
    // The recorded requests were cleared in SetUp and the loop sends in table order, so the front
    // one is the POST with the JSON body.
    auto post = server().requests().front();
    EXPECT_EQ(post.Header("Content-Type"), "application/json");
}

TEST_F(WebRequestTest, HeadGetsStatusAndHeadersWithoutBody) {
    auto request = Run(WebRequest::Head(Url("/api/resources?page=1&per_page=10")));
    EXPECT_EQ(request->responseCode(), 200);
    // The header gives the size of the whole list, 25, not the 10 entries that the page would
    // hold.
    EXPECT_EQ(request->GetResponseHeader("X-Total-Count"), "25");
    EXPECT_TRUE(request->GetResponseHeader("X-Server-Time").has_value());
    EXPECT_EQ(request->downloadHandler()->text(), "");
}

TEST_F(WebRequestTest, HttpErrorsAreProtocolErrorsNamedByStatus) {
    struct Case {
        std::string path;
        long code;
        std::string error;
    } cases[] = {
        {"/test/status/404", 404, "404 Not Found"},
        {"/test/status/500", 500, "500 Internal Server Error"},
        {"/test/status/401", 401, "401 Unauthorized"},
        {"/no/such/route", 404, "404 Not Found"},
    };
    // Any status in the table makes a protocol error, not a network error: the server did answer,
    // so the code and the body are both available. An unknown route must look the same as a route
    // that replies 404 on purpose.
    for (const auto& c : cases) {
        auto request = Run(WebRequest::Get(Url(c.path)));
        EXPECT_EQ(request->result(), WebRequestResult::ProtocolError) << c.path;
        EXPECT_TRUE(request->isHttpError());
        EXPECT_FALSE(request->isNetworkError());
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_FALSE(request->downloadHandler()->text().empty()) << "the error body stays readable";
    }
    // Below 400 is no error, whatever the status.
    auto noContent = Run(WebRequest::Get(Url("/test/status/204")));
    EXPECT_EQ(noContent->result(), WebRequestResult::Success);
    EXPECT_EQ(noContent->responseCode(), 204);
}

TEST_F(WebRequestTest, TransportFailuresHaveCodeZeroAndANetworkError) {
    testsupport::ClosingListener closing;
    struct Case {
        std::string url;
        std::string error;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/", "Cannot connect to destination host"},
        {"http://127.0.0.1:" + std::to_string(closing.port()) + "/", "Received no data in response"},
    };
    // The first address has no listener, so connecting fails. The second accepts the connection
    // and closes it without sending anything, so the failure comes later and has its own text.
    for (const auto& c : cases) {
        auto request = Run(WebRequest::Get(c.url));
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << c.url;
        EXPECT_TRUE(request->isNetworkError());
        // No status line ever arrived, and 0 stands for that. A connection error after the status
        // line keeps the real code instead, as the dropped-body test shows.
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_EQ(request->error(), c.error);
    }
}

TEST_F(WebRequestTest, ConnectionDroppedMidBodyIsANetworkErrorWithoutItsPartialBody) {
    devservices::ScriptedReply drop;
    drop.body = std::string(4000, 'd');
    drop.dropConnection = true;
    server().ScriptReply("GET", "/api/users/me", drop);
    auto request = Run(WebRequest::Get(Url("/api/users/me")));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Failed to receive data");
    // The status line came before the connection broke, so the code stays 200 although the result
    // is a connection error. Code and result must therefore be read together: 200 alone does not
    // mean that the body is complete.
    EXPECT_EQ(request->responseCode(), 200);
    // The counter keeps the bytes that did arrive, while the text is emptied, so the two need not
    // agree after a failure.
    EXPECT_GT(request->downloadedBytes(), 0u);
    EXPECT_EQ(request->downloadHandler()->text(), "") << "a failed transfer keeps no partial body";
}

TEST_F(WebRequestTest, StalledServerEndsInATimeOut) {
    engine::NetSettings settings = engine::NetSettings::Current();
    settings.stallTimeoutSeconds = 1;
    testsupport::ScopedNetSettings scoped(settings);
    // Silent before the status line, then silent in the middle of the body.
    for (std::string path : {"/test/slow?ms=8000", "/test/stall?ms=8000"}) {
        auto started = std::chrono::steady_clock::now();
        // Pumping for 6 s covers the 1 s stall limit but ends before the server's 8 s pause, so
        // the client's own limit is what has to complete the request.
        auto request = Run(WebRequest::Get(Url(path)), 6000);
        EXPECT_EQ(request->error(), "Request timeout: nothing moved for 1 s (stall limit)") << path;
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
    // The request's own limit.
    auto limited = WebRequest::Get(Url("/test/slow?ms=8000"));
    // The value is in seconds and belongs to this request alone. It bounds the whole transfer, as
    // the error text says, unlike the stall limit, which bounds a pause.
    limited->SetTimeout(1);
    // With the stall limit still at 1 s, either limit could fire first and the error text would
    // vary. At 30 s it is out of the way, and the request's own limit decides.
    settings.stallTimeoutSeconds = 30;
    engine::NetSettings::Set(settings);
    Run(limited, 6000);
    EXPECT_EQ(limited->error(), "Request timeout: not done within 1 s (total limit)");
}

TEST_F(WebRequestTest, TricklingServerEndsAtTheTotalLimitOfItsKind) {
    // A byte every 100 ms never trips the stall limit; only the total limit ends the transfer.
    engine::NetSettings settings = engine::NetSettings::Current();
    settings.apiTotalTimeoutMs = 600;
    settings.mediaTotalTimeoutMs = 5000;
    testsupport::ScopedNetSettings scoped(settings);
    auto started = std::chrono::steady_clock::now();
    // 100000 bytes at 100 ms apart would take close to three hours. No transfer kind is set here,
    // and the 600 ms API limit ends it, so a plain request counts as an API call.
    auto endless = Run(WebRequest::Get(Url("/test/trickle?ms=100&n=100000")), 6000);
    EXPECT_EQ(endless->error(), "Request timeout: not done within 600 ms (total limit)");
    EXPECT_EQ(endless->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(endless->responseCode(), 200);
    EXPECT_GT(endless->downloadedBytes(), 0u);
    EXPECT_EQ(endless->downloadHandler()->text(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));

    // Eight bytes over about 0.7 s: too long for an API call, fine for a large media download.
    for (auto kind : {engine::TransferKind::Api, engine::TransferKind::LargeMedia}) {
        auto request = WebRequest::Get(Url("/test/trickle?ms=100&n=8"));
        request->SetTransferKind(kind);
        Run(request, 6000);
        bool media = kind == engine::TransferKind::LargeMedia;
        EXPECT_EQ(request->result(), media ? WebRequestResult::Success : WebRequestResult::ConnectionError);
        EXPECT_EQ(request->downloadHandler()->text(), media ? "tttttttt" : "");
    }
}

TEST_F(WebRequestTest, ReplyThatIsNotHttpIsAMalformedReply) {
    // The first reply has no HTTP status line at all; the second starts like one but has no number
    // where the status code belongs. Both must give the same error and leave the code at 0.
    for (std::string reply : {"SSH-2.0-OpenSSH_9.2p1\r\n", "HTTP/1.1 abc\r\n\r\n"}) {
        testsupport::ClosingListener listener(reply);
        auto request = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(listener.port()) + "/"));
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << reply;
        EXPECT_EQ(request->error(), "Malformed reply: the server did not answer in HTTP") << reply;
        EXPECT_EQ(request->responseCode(), 0);
    }
}

TEST_F(WebRequestTest, BodiesOverTheLimitAreRefusedWithOrWithoutLength) {
    engine::NetSettings settings = engine::NetSettings::Current();
    settings.maxBodyBytes = 100000;
    testsupport::ScopedNetSettings scoped(settings);
    // With a declared length the excess shows in the headers. A chunked reply declares none, so
    // the excess can be found only by counting the bytes as they arrive. Both ways have to end in
    // the same error.
    for (std::string path : {"/test/bytes?n=300000", "/test/bytes?n=300000&chunked=1"}) {
        auto request = Run(WebRequest::Get(Url(path)));
        EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError) << path;
        EXPECT_EQ(request->error(), "Response body exceeds the limit of 100000 bytes");
        EXPECT_LE(request->downloadHandler()->text().size(), 100000u);
    }
    // The limit is inclusive: exactly 100000 bytes pass. The chunked form is used so that the
    // counting path is the one tested at its edge.
    auto atLimit = Run(WebRequest::Get(Url("/test/bytes?n=100000&chunked=1")));
    EXPECT_EQ(atLimit->result(), WebRequestResult::Success);
    EXPECT_EQ(atLimit->downloadHandler()->text().size(), 100000u);
}

TEST_F(WebRequestTest, RedirectsAreFollowedButLoopsEnd) {
    auto once = Run(WebRequest::Get(Url("/test/redirect?to=/test/small")));
    EXPECT_EQ(once->result(), WebRequestResult::Success);
    EXPECT_EQ(once->downloadHandler()->text(), "hello");

    auto loop = Run(WebRequest::Get(Url("/test/redirect-loop")));
    EXPECT_EQ(loop->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(loop->error(), "Redirect limit exceeded");
    // The count covers both requests: one for the redirect, one for its target, and at most nine
    // for the loop, which is the first request plus eight that follow it.
    EXPECT_LE(server().requests().size(), 1u + 1u + 9u);
}

TEST_F(WebRequestTest, OtherSchemesAreRefusedAndOnlyTheLocalFileCallReadsFiles) {
    auto ftp = WebRequest::Get("ftp://127.0.0.1/file.txt");
    auto operation = ftp->SendWebRequest();
    EXPECT_FALSE(operation->isDone()) << "completion comes from the pump, never inside the call";
    // The refusal is already certain when the request is sent, but it is delivered by the pump
    // like any other result. Callers can thus attach a completion handler after SendWebRequest and
    // not miss it.
    PumpUntil([&] { return operation->isDone(); });
    EXPECT_EQ(ftp->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(ftp->error(), "Unsupported URL scheme 'ftp': only http and https are allowed");
    EXPECT_EQ(ftp->responseCode(), 0);

    testsupport::TempFolder folder;
    // The space, '#' and '?' are ordinary in a file name but have a meaning in a URL. GetLocalFile
    // takes a plain path, so the name must reach the file system unchanged.
    std::string path = engine::Path::Combine(folder.path(), "thumb #1?.txt");
    engine::File::WriteAllText(path, "local bytes");
    auto local = Run(WebRequest::GetLocalFile(path));
    EXPECT_EQ(local->result(), WebRequestResult::Success);
    EXPECT_EQ(local->downloadHandler()->text(), "local bytes");
    // A missing file, a relative path and an empty path all end as a connection error on the
    // request and do not throw.
    for (std::string bad : {folder.path() + "/none.png", std::string("relative/thumb.txt"), std::string()}) {
        auto failed = Run(WebRequest::GetLocalFile(bad));
        EXPECT_EQ(failed->result(), WebRequestResult::ConnectionError) << bad;
    }
    // A local-file request given another address is an ordinary request again.
    auto moved = WebRequest::GetLocalFile(path);
    // Leave to read a file belongs to the GetLocalFile call, not to the request object. Setting a
    // new address withdraws it, so even the same file, now written as a URL, yields no text.
    moved->SetUrl("file://" + path);
    EXPECT_EQ(Run(moved)->downloadHandler()->text(), "");
}

TEST_F(WebRequestTest, FileAddressFromAServerFailsWithoutReading) {
    testsupport::TempFolder folder;
    std::string secret = engine::Path::Combine(folder.path(), "secret.txt");
    engine::File::WriteAllText(secret, "root:x:0:0");
    devservices::ScriptedReply listing;
    // The server's reply names a file that exists and was just written, so an empty result below
    // cannot be explained by a missing file.
    listing.body = nlohmann::json({{"picture", "file://" + secret}}).dump();
    server().ScriptReply("GET", "/api/pictures", listing);
    auto reply = Run(WebRequest::Get(Url("/api/pictures")));
    std::string address = nlohmann::json::parse(reply->downloadHandler()->text())["picture"];

    // The address goes through the plain and the texture call, since both take URLs that may come
    // from server data and must apply the same scheme check.
    for (auto request : {WebRequest::Get(address), engine::DownloadHandlerTexture::GetTexture(address)}) {
        Run(request);
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request->error(), "Unsupported URL scheme 'file': only http and https are allowed");
        EXPECT_EQ(request->downloadedBytes(), 0u);
        EXPECT_EQ(request->downloadHandler()->text(), "");
    }
}

TEST_F(WebRequestTest, RedirectToAnotherSchemeIsNotFollowed) {
    devservices::ScriptedReply toFile;
    toFile.status = 302;
    toFile.headers = {{"Location", "file:///etc/passwd"}};
    server().ScriptReply("GET", "/test/to-file", toFile);
    auto request = Run(WebRequest::Get(Url("/test/to-file")));
    // The exact error is left open; what matters is that the redirect does not count as a success
    // and that no file content appears in the body.
    EXPECT_NE(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->downloadHandler()->text().find("root:"), std::string::npos);
}

TEST_F(WebRequestTest, RefusedRequestHeadersThrowWithoutTheirValue) {
    auto request = WebRequest::Get(Url("/test/echo"));
    const char* refused[] = {"Content-Length", "host", "Transfer-Encoding", "Connection", "Origin", "Date"};
    // These headers are not the caller's to set. "host" in lower case must be refused too, because
    // HTTP header names do not depend on case.
    for (const char* name : refused) {
        EXPECT_THROW(request->SetRequestHeader(name, "x"), engine::ArgumentException) << name;
    }
    EXPECT_THROW(request->SetRequestHeader("", "x"), engine::ArgumentException);
    EXPECT_THROW(request->SetRequestHeader("Bad Name", "x"), engine::ArgumentException);
    // The message has to be inspected, which EXPECT_THROW does not allow. A message that quoted
    // the refused value would carry the token into whatever log records the exception.
    try {
        request->SetRequestHeader("Authorization", "Bearer secret-token\r\nX-Injected: 1");
        FAIL() << "a line break in a value must be refused";
    } catch (const engine::ArgumentException& error) {
        EXPECT_EQ(std::string(error.what()).find("secret-token"), std::string::npos);
    }
    // The refusals above leave the request usable: further headers are accepted and it can still
    // be sent.
    request->SetRequestHeader("User-Agent", "dev-agent");
    request->SetRequestHeader("Referer", "https://example.invalid/");
    Run(request);
    EXPECT_EQ(server().requests().back().Header("User-Agent"), "dev-agent");
    // A request is good for one sending. Afterwards both a new header and a second send throw,
    // even though the transfer has already finished.
    EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), engine::InvalidOperationException);
    EXPECT_THROW(request->SendWebRequest(), engine::InvalidOperationException);
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndDroppingTheRequestStopsIt) {
    auto request = WebRequest::Get(Url("/test/slow?ms=5000"));
    auto operation = request->SendWebRequest();
    int completions = 0;
    operation->OnCompleted([&](engine::AsyncOperation&) { ++completions; });
    engine::WebTransport::Pump();
    // A normal completion comes from the pump, but Abort completes the operation inside the call:
    // the handler has run exactly once and the transfer has left the active count before the next
    // line.
    request->Abort();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(engine::WebTransport::activeCount(), 0u);

    {
        // Neither the request nor the operation returned by SendWebRequest is kept beyond the
        // block, so its end releases the last owner, and that must stop the transfer without a
        // call to Abort.
        auto dropped = WebRequest::Get(Url("/test/slow?ms=5000"));
        dropped->SendWebRequest();
        EXPECT_EQ(engine::WebTransport::activeCount(), 1u);
    }
    EXPECT_EQ(engine::WebTransport::activeCount(), 0u);
    request->Dispose();
    // This request was sent before, so a second send would throw InvalidOperationException. After
    // Dispose the disposed state takes precedence and decides the exception.
    EXPECT_THROW(request->SendWebRequest(), engine::ObjectDisposedException);
}

TEST_F(WebRequestTest, KeepingOnlyTheOperationKeepsTheRequest) {
    // The request pointer is a temporary that is gone after this statement. The operation must
    // therefore share ownership of it, or the transfer would be cancelled like the dropped one
    // above.
    auto operation = WebRequest::Get(Url("/api/resources?page=3&per_page=10"))->SendWebRequest();
    std::string body;
    operation->OnCompleted([&](engine::AsyncOperation& done) {
        // The handler receives the base type. The cast holds because the operation reported is the
        // one SendWebRequest returned, and it leads back to the request that nobody else holds.
        body = static_cast<engine::WebRequestAsyncOperation&>(done).webRequest()->downloadHandler()->text();
    });
    ASSERT_TRUE(PumpUntil([&] { return operation->isDone(); }));
    auto page = nlohmann::json::parse(body);
    // Page 3 at 10 a page starts with entry 21 of 25, which leaves five entries, the first of them
    // numbered 21.
    ASSERT_EQ(page.size(), 5u);
    EXPECT_EQ(page[0]["_id"], "youtube:yt-res21");
}

}  // namespace
