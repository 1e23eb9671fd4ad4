/*
 * Sends requests built by the fixture's manager to a local test server and compares what arrives
 * there, or what comes back, with fixed expectations. Many tests chain adders on a request, pass
 * it to the fixture's Send and read the echo route's JSON, which describes the request as the
 * server received it. Others look at the server's request list, the captured log lines, or replies
 * collected by callbacks that run while frames are ticked. SetUp points the manager at the
 * server's /test/ routes, and the relative paths in the tests depend on that.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/store/SecretStore.h"
#include "net/request/NetworkingRequest2.h"
#include "net/request/RequestExecutionException.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using json = nlohmann::json;

namespace {

class NetworkingRequestTest : public corvalin::testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        manager->ConfigBaseUrl(server().baseUrl() + "/test/");
    }
    // The echo route's view of the request.
    static json Echo(const Responce& reply) { return json::parse(reply.PlainText()); }
};

TEST_F(NetworkingRequestTest, AGetCarriesItsParametersAsAQueryAndTheClientHeaders) {
    // One value is a string and the other an int, yet both must come out as plain text in the
    // query: page=2 and per_page=10.
    Responce reply = Send(manager->Get("echo")->AddParameter("page", std::string("2"))->AddParameter("per_page", 10));
    ASSERT_TRUE(reply.IsSuccess()) << reply.FailureText();
    json echo = Echo(reply);
    EXPECT_EQ(echo["method"], "GET");
    EXPECT_EQ(echo["target"], "/test/echo?page=2&per_page=10");
    EXPECT_EQ(echo["headers"]["x-client-platform"], configuration->ClientPlatformHeader());
    EXPECT_EQ(echo["headers"]["x-client-version"], configuration->ClientVersionNameHeader());
    EXPECT_EQ(echo["headers"]["Content-Type"], "application/json");
    EXPECT_EQ(echo["headers"]["Accept"], "application/json, text/plain, */*");
    // No auth type was set on this request, so no Authorization header may appear; the token test
    // below sets one and expects it.
    EXPECT_FALSE(echo["headers"].contains("Authorization"));
    EXPECT_EQ(reply.JSON()["method"].Value(), "GET");
    ASSERT_TRUE(reply.Headers().has_value());

    EXPECT_EQ(Echo(Send(manager->Get("echo")))["target"], "/test/echo") << "no parameters, no '?'";

    // A HEAD reply carries no body to echo, so this part reads the server's own record. The list
    // is cleared first so that entry 0 is the HEAD request and not one of the GETs above.
    server().ClearRequests();
    Responce head = Send(manager->Head("echo")->AddParameter("a", 1));
    EXPECT_TRUE(head.IsSuccess()) << head.FailureText();
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].method, "HEAD");
    EXPECT_EQ(server().requests()[0].target, "/test/echo?a=1");
    EXPECT_EQ(server().requests()[0].Header("Accept"), "application/json, text/plain, */*");
}

TEST_F(NetworkingRequestTest, AddersKeepTheFirstValueAndSkipEmptyOrUnmetOnes) {
    // Built directly instead of through the manager, because the test reads the parameter table
    // and sends nothing.
    auto request = std::make_shared<NetworkingRequest2>("x", RequestMethod::GET, executor, manager.get(), configuration);
    // "k" is set three times and keeps "first", even against the optional adder; "empty" is
    // dropped for its empty value and "off" for its false condition. The expected text lists
    // given, k, on although k was added first, so the order follows the keys and not the calls.
    request->AddParameter("k", std::string("first"))
        ->AddParameter("k", std::string("second"))
        ->AddOptionalParameter("empty", "")
        ->AddOptionalParameter("k", "third")
        ->AddOptionalParameter("given", "yes")
        ->AddConditionalParameter(false, "off", 1)
        ->AddConditionalParameter(true, "on", 2);
    EXPECT_EQ(NetworkingRequest2::QueryString(*request->params()), "?given=yes&k=first&on=2");

    // SetParams shares the table and does not copy it: an adder called afterwards writes into the
    // caller's object, so a table reused for a second request would carry the first one's
    // additions.
    auto shared = std::make_shared<Table>();
    request->SetParams(shared)->AddParameter("late", std::string("v"));
    EXPECT_TRUE(shared->Contains("late")) << "the caller's table itself is used";
    EXPECT_THROW(request->SetParams(nullptr), engine::ArgumentNullException);
}

TEST_F(NetworkingRequestTest, QueryValuesAreEncodedSoNoValueCanEndTheQueryOrAddParameters) {
    struct Case {
        TableValue value;
        std::string expected;
    };
    // A space becomes %20 and a literal plus %2B, so the two stay distinct. 9007199254740993 is
    // 2^53 + 1, which a double cannot hold, so it would print differently if integers passed
    // through one. A bool, an unset value and a list have no query form and leave the key with
    // nothing after the equals sign.
    const Case cases[] = {
        {std::string("a b&admin=1#frag+x"), "?q=a%20b%26admin%3D1%23frag%2Bx"},
        {std::string("caf\xc3\xa9/path?:@!$'()*,;~._-"), "?q=caf%C3%A9/path?:@!$'()*,;~._-"},
        {std::string(""), "?q="},
        {std::int64_t{9007199254740993}, "?q=9007199254740993"},
        {2.5, "?q=2.5"},
        {true, "?q="},
        {std::monostate{}, "?q="},
        {std::vector<std::string>{"a"}, "?q="},
    };
    for (const Case& c : cases) {
        Table table;
        table["q"] = c.value;
        EXPECT_EQ(NetworkingRequest2::QueryString(table), c.expected);
    }
    // Keys go through the encoding too: a raw "a&b" would split into two parameters.
    Table keyed;
    keyed["a&b"] = std::string("1");
    EXPECT_EQ(NetworkingRequest2::QueryString(keyed), "?a%26b=1");

    json echo = Echo(Send(manager->Get("echo")->AddParameter("q", std::string("x&admin=1"))));
    EXPECT_EQ(echo["params"], json({{"q", "x&admin=1"}})) << "the server sees one parameter, unchanged";
}

TEST_F(NetworkingRequestTest, AnAccessTokenLosesItsQuotesOnTheWireAndItsValueInEveryLogLine) {
    // The value is given with its surrounding quotes; the server must see secret-7f3 without them.
    Responce reply = Send(manager->Get("echo")->AddParameter("access_token", std::string("\"secret-7f3\""))
                              ->AddParameter("page", 1));
    EXPECT_EQ(Echo(reply)["params"]["access_token"], "secret-7f3");
    // The logged address keeps the key and blanks its value, while page=1 stays readable. The same
    // text is expected in two places: the engine's log and the app log.
    std::string logged = server().baseUrl() + "/test/echo?access_token=&page=1";
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), logged), logLines.end()) << "the engine's debug line";
    bool loadLine = false;
    for (const auto& line : appLogLines) {
        if (line.tag == "NetworkingRequest2" && line.message == "Load url: " + logged) loadLine = true;
    }
    EXPECT_TRUE(loadLine);
    // Searches the text of the captured log lines for the token itself, so a new log statement
    // that prints the unmasked address makes this fail.
    for (const auto& line : AllLogText()) EXPECT_EQ(line.find("secret-7f3"), std::string::npos) << line;
}

TEST_F(NetworkingRequestTest, APostSendsItsParametersAsAJsonBody) {
    // The value's type decides its JSON form: the plain string "a, b" is split at the comma into
    // ["a", "b"], while the same kind of text wrapped in VerbatimText stays the single string
    // "one, two". Numbers and bools keep their JSON types.
    json echo = Echo(Send(manager->Post("echo")
                              ->AddParameter("name", std::string("dev"))
                              ->AddParameter("tags", std::string("a, b"))
                              ->AddParameter("note", VerbatimText{"one, two"})
                              ->AddParameter("count", 3)
                              ->AddParameter("flag", true)));
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["target"], "/test/echo") << "no query for a POST";
    EXPECT_EQ(echo["headers"]["Content-Type"], "application/json");
    // Both sides are compared as parsed JSON, so key order and spacing in the body do not matter.
    EXPECT_EQ(json::parse(echo["body"].get<std::string>()),
              json({{"name", "dev"}, {"tags", {"a", "b"}}, {"note", "one, two"}, {"count", 3}, {"flag", true}}));

    EXPECT_EQ(Echo(Send(manager->Post("echo")))["body"], "{}") << "an empty table is an empty object";
}

TEST_F(NetworkingRequestTest, PutAndDeleteSendNeitherQueryNorBody) {
    // Pointers to the two factory methods let one body check both verbs. The id parameter is added
    // on purpose, to show that it turns up in neither the target nor the body, while the client
    // headers still go out.
    for (auto create : {&NetworkingManager::Put, &NetworkingManager::Delete}) {
        json echo = Echo(Send(((*manager).*create)("echo")->AddParameter("id", std::string("7"))));
        EXPECT_EQ(echo["target"], "/test/echo") << echo["method"];
        EXPECT_EQ(echo["body"], "") << echo["method"];
        EXPECT_EQ(echo["headers"]["x-client-platform"], configuration->ClientPlatformHeader());
    }
}

TEST_F(NetworkingRequestTest, TokenAuthSendsTheStoredTokenWithoutQuotes) {
    // The token is stored with quotes around it, and the header must carry the bare tok-42.
    engine::SecretStore::SetString("TokenProd", "\"tok-42\"");
    json echo = Echo(Send(manager->Get("echo")->SetAuthType(AuthType::Token)));
    EXPECT_EQ(echo["headers"]["Authorization"], "Bearer tok-42");
}

TEST_F(NetworkingRequestTest, ARefusedExtraHeaderIsLoggedAndTheRestSkippedButTheRequestGoesOut) {
    // The order of the entries matters: X-One comes before the refused Content-Length and is sent,
    // X-Two comes after it and is skipped.
    auto headers = std::make_shared<RequestHeaders>(
        RequestHeaders{{"X-One", "1"}, {"Content-Length", "99"}, {"X-Two", "2"}});
    // The second call passes null and must leave the earlier headers in place; X-One arriving at
    // the server shows that it does.
    auto request = manager->Get("echo")->SetHeaders(headers)->SetHeaders(nullptr);
    json echo = Echo(Send(request));
    EXPECT_EQ(echo["headers"]["X-One"], "1");
    EXPECT_FALSE(echo["headers"].contains("X-Two"));
    ASSERT_FALSE(appLogLines.empty());
    bool logged = false;
    for (const auto& line : appLogLines) {
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        if (line.level == AppLogLevel::Error && line.message.rfind("Exception: ", 0) == 0) logged = true;
    }
    EXPECT_TRUE(logged);
}

TEST_F(NetworkingRequestTest, OfflineNothingIsSentAndThe524ReplyComesOnceOnTheNextFrame) {
    for (bool workOffline : {true, false}) {
        SCOPED_TRACE(workOffline ? "WorkOffline" : "not connected");
        AppState::SetWorkOffline(workOffline);
        // The first pass is connected with WorkOffline set, the second is disconnected with it
        // cleared, so just one of the two reasons holds at a time and each must be enough by
        // itself.
        device.Network().SetConnected(workOffline);  // connected but told to work offline, or not connected
        server().ClearRequests();

        std::vector<Responce> replies;
        manager->Get("echo")->Perform([&](const Responce& r) { replies.push_back(r); });
        auto unchecked = manager->Post("echo")->PerformUnchecked();
        auto checked = manager->Post("echo")->PerformChecked();
        EXPECT_TRUE(replies.empty()) << "Perform returns before its callback";
        EXPECT_TRUE(unchecked.IsPending());
        EXPECT_TRUE(checked.IsPending());

        Frames(1);
        ASSERT_EQ(replies.size(), 1u) << "answered in the next frame";
        const Responce& reply = replies[0];
        EXPECT_EQ(reply.Code(), 524);
        EXPECT_FALSE(reply.IsSuccess());
        EXPECT_EQ(reply.Error(), "no internet connection");
        EXPECT_EQ(reply.PlainText(), "{\"error\": \"no internet connection\"}");
        EXPECT_EQ(reply.JSON()["error"].Value(), "no internet connection");
        EXPECT_FALSE(reply.Headers().has_value());
        // The same 524 reply resolves the unchecked promise but rejects the checked one, whose
        // message is the code, the error and then the body on a new line.
        ASSERT_EQ(unchecked.state(), engine::PromiseState::Resolved);
        std::string failure;
        checked.Catch([&](const std::exception_ptr& e) { failure = engine::Message(e); });
        EXPECT_EQ(failure, "524: no internet connection\n {\"error\": \"no internet connection\"}");

        // Further frames would expose a second callback or a late send.
        Frames(3);
        EXPECT_EQ(replies.size(), 1u) << "once";
        EXPECT_TRUE(server().requests().empty());
    }
}

TEST_F(NetworkingRequestTest, StatusesBelow300AreSuccessesAndTheFailureTextCarriesTheBody) {
    // 299 and 300 sit on either side of the boundary; a redirect-class status that reaches the
    // caller counts as a failure.
    EXPECT_TRUE(Send(manager->Get("status/299")).IsSuccess());
    Responce refused = Send(manager->Get("status/300"));
    EXPECT_FALSE(refused.IsSuccess());
    EXPECT_EQ(refused.Code(), 300);

    devservices::ScriptedReply notFound;
    notFound.status = 404;
    notFound.body = std::string(3000, 'x');
    server().ScriptReply("GET", "/test/echo", notFound);
    auto checked = manager->Get("echo")->PerformChecked();
    // The promise has to settle before Catch is attached, because failure is read right after the
    // handler is given.
    ASSERT_TRUE(Settle(checked));
    std::string failure;
    checked.Catch([&](const std::exception_ptr& e) {
        // The handler receives an exception_ptr, and rethrowing it is the way to get at the typed
        // exception and its Message.
        try {
            std::rethrow_exception(e);
        } catch (const RequestExecutionException& error) {
            failure = error.Message();
        }
    });
    EXPECT_EQ(failure.rfind("404: ", 0), 0u) << failure;
    EXPECT_NE(failure.find("\n xxx"), std::string::npos);
    // The body has 3000 characters; 1024 of them plus the "404: ..." prefix must fit in 1100.
    EXPECT_LE(failure.size(), 1100u) << "the body is cut to 1 KiB";
}

TEST_F(NetworkingRequestTest, AReplyWithoutAStatusIsAFailureNotAnEmptySuccess) {
    // A full address given to SetPath is used in place of the base URL, and the port is one that
    // nothing listens on, so the connection fails before a status exists.
    std::string address = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/nothing";
    Responce reply = Send(manager->Get("unused")->SetPath(address));
    EXPECT_EQ(reply.Code(), 0);
    EXPECT_FALSE(reply.Error().empty());
    // Code 0 is below 300, so success cannot be decided from the code alone; the error text has to
    // count as well.
    EXPECT_FALSE(reply.IsSuccess());
    EXPECT_EQ(reply.FailureText().rfind("0: ", 0), 0u);
}

TEST_F(NetworkingRequestTest, ABodyThatIsNotJsonStillGivesAReply) {
    Responce reply = Send(manager->Get("small"));
    EXPECT_TRUE(reply.IsSuccess());
    EXPECT_EQ(reply.PlainText(), "hello");
    // Text that does not parse gives a missing node instead of an exception, and PlainText still
    // holds the body.
    EXPECT_TRUE(reply.JSON().IsMissing());
}

TEST_F(NetworkingRequestTest, AnUnknownMethodThrowsFromPerformAndSendsNothing) {
    // 9 is outside the methods the request handles. The exception comes straight out of Perform,
    // not through a callback or promise.
    auto request = manager->Get("echo")->SetRequestMethod(static_cast<RequestMethod>(9));
    EXPECT_THROW(request->Perform(nullptr), engine::ArgumentOutOfRangeException);
    Frames(3);
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(NetworkingRequestTest, DestroyingTheExecutorsObjectStopsAWaitingRequestForGood) {
    // A second manager on its own executor sends the same requests alongside: once its reply is in,
    // the first one's would have been too, and a few more frames let anything left run.
    auto control = std::make_shared<NetworkingManager>(configuration, std::make_shared<RoutineExecutorService>(), nullptr);
    bool called = false;
    bool controlled = false;
    manager->Get("slow")->AddParameter("ms", 200)->Perform([&](const Responce&) { called = true; });
    control->Get("slow")->AddParameter("ms", 200)->Perform([&](const Responce&) { controlled = true; });
    // Destroys the object that the executor's routines run on while the manager itself stays
    // alive. The control manager has its own executor and is unaffected.
    engine::Object::DestroyImmediate(executor->Wrapped()->gameObject());
    ASSERT_TRUE(TickUntil([&] { return controlled; }));
    Frames(5);
    EXPECT_FALSE(called);

    // The executor is gone: a new request is not started at all.
    controlled = false;
    server().ClearRequests();
    manager->Get("echo")->Perform([&](const Responce&) { called = true; });
    control->Get("small")->Perform([&](const Responce&) { controlled = true; });
    ASSERT_TRUE(TickUntil([&] { return controlled; }));
    Frames(5);
    EXPECT_FALSE(called);
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 1u) << "the control request only";
    EXPECT_NE(requests[0].path.find("small"), std::string::npos) << requests[0].path;
}

TEST_F(NetworkingRequestTest, TheManagerAnswersAsTheLoginManagerFromTheContainer) {
    Container::RegisterInstance<INetworkingManager>(manager);
    // The instance is registered under one interface and requested by another. The cast gives the
    // address of the manager's ILoginManager part, so equal pointers mean the same object and not
    // a second one.
    EXPECT_EQ(Container::GetInstance<ILoginManager>().get(), static_cast<ILoginManager*>(manager.get()));
}

}  // namespace
