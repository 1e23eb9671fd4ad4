/*
 * Drives a DevServer over real HTTP on the loopback address and checks the status, headers and
 * JSON of its replies. The fixture gives a test its own running server and a client bound to the
 * port it took, while the lifecycle test makes its servers itself. Tokens and credentials from one
 * reply feed the next request, so the order of calls within a test matters. Some tests also act on
 * the server object directly, to revoke a token, set the clock, script replies or read the
 * recorded requests.
 */
#include "devservices/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "devservices/MakerApiService.h"

using devservices::DevServer;
using nlohmann::json;

namespace {

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevServer::Options options;
        // Runs on the server's threads, so it takes the lock that a test must also hold while
        // reading logLines.
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> guard(logLock);
            logLines.push_back(line);
        };
        server = std::make_unique<DevServer>(options);
        ASSERT_GT(server->Start(), 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }
    // The server's threads log after a reply has gone out: stop them before the log goes.
    void TearDown() override {
        client.reset();
        server.reset();
    }

    // An empty token sends no Authorization header at all. The result converts to false when no
    // response arrived, which the dropped-connection check relies on.
    httplib::Result Post(const std::string& path, const json& body, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client->Post(path.c_str(), headers, body.dump(), "application/json");
    }
    httplib::Result Get(const std::string& path, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client->Get(path.c_str(), headers);
    }

    // Members are destroyed in reverse order, so without the reset in TearDown the mutex and the
    // lines would go before the server that still uses them.
    std::unique_ptr<DevServer> server;
    std::unique_ptr<httplib::Client> client;
    std::mutex logLock;
    std::vector<std::string> logLines;
};

TEST_F(DevServerTest, DeviceAccountRegistersLogsInAndLinksAProvider) {
    auto registered = Post("/api/v2/register/corvalin", json::object());
    ASSERT_TRUE(registered);
    ASSERT_EQ(registered->status, 200);
    json reply = json::parse(registered->body);
    std::string token = reply["session_token"];
    // The provider id handed out at registration doubles as the credentials for logging in again
    // later.
    std::string credentials = reply["profile"]["provider"]["id"];
    ASSERT_FALSE(token.empty());
    ASSERT_FALSE(credentials.empty());

    EXPECT_EQ(Get("/api/users/me")->status, 401);
    EXPECT_EQ(Get("/api/users/me", "not-a-token")->status, 401);
    auto me = Get("/api/users/me?fields=email,providers", token);
    ASSERT_EQ(me->status, 200);
    // The device's own provider from registration is not listed here; the array stays empty until
    // another provider is linked.
    EXPECT_EQ(json::parse(me->body)["providers"], json::array());
    EXPECT_TRUE(me->has_header("X-Server-Time"));

    EXPECT_EQ(Post("/api/v2/auth/corvalin", {{"credentials", "wrong"}})->status, 401);
    auto login = Post("/api/v2/auth/corvalin", {{"credentials", credentials}});
    ASSERT_EQ(login->status, 200);
    std::string second = json::parse(login->body)["session_token"];
    // Logging in issues a new token instead of returning the one from registration.
    EXPECT_NE(second, token);

    auto linked = Post("/api/v2/users/me/providers", {{"name", "facebook"}, {"token", "fb"}}, second);
    ASSERT_EQ(linked->status, 200);
    // Linking a provider also returns a session token, and the checks below go on with that one.
    std::string third = json::parse(linked->body)["session_token"];
    EXPECT_EQ(json::parse(Get("/api/users/me", third)->body)["providers"][0]["name"], "facebook");

    server->makerApi().RevokeToken(third);
    EXPECT_EQ(Get("/api/users/me", third)->status, 401);
    // Registering, logging in and linking all concerned the same account, so the count is still
    // one.
    EXPECT_EQ(server->makerApi().accountCount(), 1u);
}

TEST_F(DevServerTest, AccountRoutesCheckTheirBodiesAndTheProfileHonoursFields) {
    json reply = json::parse(Post("/api/v2/register/corvalin", json::object())->body);
    std::string token = reply["session_token"];
    EXPECT_EQ(reply["profile"]["firstName"], "Corvalin") << "defaults from the fixture";

    auto me = json::parse(Get("/api/users/me?fields=email,firstName", token)->body);
    // The comparison is exact: _id comes back although it was not asked for, and a field outside
    // the requested list would fail the test.
    EXPECT_EQ(me, json({{"_id", reply["profile"]["_id"]}, {"email", ""}, {"firstName", "Corvalin"}}));

    // A body of the wrong shape gets 400, whereas well-formed but unknown credentials get 401, as
    // in the test above.
    EXPECT_EQ(Post("/api/v2/auth/corvalin", {{"credentials", {"a", "b"}}})->status, 400) << "a split text";
    EXPECT_EQ(Post("/api/v2/auth/corvalin", json::array())->status, 400);
    EXPECT_EQ(Post("/api/v2/users/me/providers", {{"name", "facebook"}, {"token", 7}}, token)->status, 400);
    // The token is text this time, so the body passes the shape check and the refusal is a 401
    // instead of the 400 given for the number 7.
    EXPECT_EQ(Post("/api/v2/users/me/providers", {{"name", "facebook"}, {"token", "fb-rejected"}}, token)->status,
              401);

    auto page = Get("/api/v2/auth/facebook?fbtoken_only=1");
    // httplib does not follow redirects unless told to, so the 302 itself can be examined.
    ASSERT_EQ(page->status, 302);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the token is left open.
    EXPECT_EQ(page->get_header_value("Location").rfind("/api/v2/auth/result?fbtoken=fb-dev-", 0), 0u);
    EXPECT_EQ(Get("/api/v2/auth/result?fbtoken=x")->status, 200);
}

TEST_F(DevServerTest, ListsArePagedWithTotalAndServerTime) {
    // Fixes the clock in milliseconds so that the X-Server-Time header can be compared exactly at
    // the end.
    server->SetServerTimeMs(1700000000123);
    // The two lists count pages differently. Resources start at page 1, so page 3 of 10 skips 20
    // of the 25 and leaves 5 from res21. Ports start at page 0, so page 2 of 9 skips 18 of the 20
    // and leaves 2 from port-19. A page past the end is an empty list with status 200 and the full
    // total.
    struct Case {
        std::string path;
        std::size_t count;
        std::string first;
        std::string total;
    } cases[] = {
        {"/api/resources?page=1&per_page=10", 10, "youtube:yt-res01", "25"},
        {"/api/resources?page=3&per_page=10", 5, "youtube:yt-res21", "25"},
        {"/api/resources?page=4&per_page=10", 0, "", "25"},
        {"/photos/ports?per_page=9&page=0", 9, "port-01", "20"},
        {"/photos/ports?per_page=9&page=2", 2, "port-19", "20"},
    };
    for (const auto& c : cases) {
        auto reply = Get(c.path);
        ASSERT_EQ(reply->status, 200) << c.path;
        json items = json::parse(reply->body);
        EXPECT_EQ(items.size(), c.count) << c.path;
        if (c.count > 0) {
            // Resources carry their id as _id and ports as id, so the key is picked by what the
            // item contains.
            EXPECT_EQ(items[0].contains("_id") ? items[0]["_id"] : items[0]["id"], c.first) << c.path;
        }
        EXPECT_EQ(reply->get_header_value("X-Total-Count"), c.total);
    }
    EXPECT_EQ(Get("/api/resources")->get_header_value("X-Server-Time"), "1700000000123");
}

TEST_F(DevServerTest, StaticHostServesFixturesByPathOnly) {
    auto config = Get("/static/config/remote-config-cardboard.json");
    ASSERT_EQ(config->status, 200);
    EXPECT_EQ(config->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(json::parse(config->body)["zolt_page_limit"], 10000);
    auto scripts = Get("/static/apps/dynamic-scripts/fetchers.json");
    ASSERT_EQ(scripts->status, 200);
    EXPECT_TRUE(json::parse(scripts->body)["Youtube:streams"].is_string());
    auto avatar = Get("/api/users/dev-1/avatar");
    ASSERT_EQ(avatar->status, 200);
    // The first byte of a PNG file is not a letter, so the check reads the three letters that
    // follow it.
    EXPECT_EQ(avatar->body.substr(1, 3), "PNG");

    // Climbing out of the static folder, with plain or percent-encoded dots, must look the same as
    // a file that does not exist.
    for (std::string path : {"/static/../api/resources.json", "/static/%2e%2e/api/resources.json",
                             "/static/config/none.json", "/nowhere"}) {
        EXPECT_EQ(Get(path)->status, 404) << path;
    }
}

TEST_F(DevServerTest, ScriptedRepliesOverrideRoutesForAsManyTimesAsAsked) {
    devservices::ScriptedReply busy;
    busy.status = 503;
    busy.body = "{\"error\":\"busy\"}";
    busy.contentType = "application/json";
    busy.headers = {{"Retry-After", "1"}};
    // Two scripted replies are served and the third request reaches the normal route again, hence
    // 503, 503, 200.
    busy.times = 2;
    server->ScriptReply("GET", "/api/resources", busy);
    EXPECT_EQ(Get("/api/resources")->status, 503);
    // The script was registered for the bare path, and a request with a query string still matches
    // it and uses up one of its replies.
    auto second = Get("/api/resources?page=2");
    EXPECT_EQ(second->status, 503);
    EXPECT_EQ(second->get_header_value("Retry-After"), "1");
    EXPECT_EQ(Get("/api/resources")->status, 200);

    devservices::ScriptedReply late;
    late.delayMs = 300;
    late.body = "late";
    // No route is needed behind a scripted path: the script alone answers it.
    server->ScriptReply("POST", "/anywhere/at/all", late);
    // The clock starts before the request goes out, so the measured time includes the full 300 ms
    // delay.
    auto started = std::chrono::steady_clock::now();
    auto reply = client->Post("/anywhere/at/all", "x", "text/plain");
    EXPECT_EQ(reply->body, "late");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));

    devservices::ScriptedReply drop;
    drop.body = std::string(1000, 'd');
    drop.dropConnection = true;
    server->ScriptReply("GET", "/api/users/me", drop);
    auto dropped = Get("/api/users/me");
    // A dropped connection may surface as no result or as a truncated body, so both count; only
    // the complete 1000 bytes would be wrong.
    EXPECT_TRUE(!dropped || dropped->body.size() < 1000);
}

TEST_F(DevServerTest, RequestsAreLoggedWithoutSecretsInPrintedLines) {
    // The token is sent both in the query and in the header, so either could show up in the log.
    Get("/api/users/me?access_token=tok-secret", "tok-secret");
    auto logged = server->requests();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].method, "GET");
    EXPECT_EQ(logged[0].path, "/api/users/me");
    // The recorded request keeps the query and the Authorization header for tests to inspect,
    // while the printed line below holds just method, path and status.
    EXPECT_EQ(logged[0].target, "/api/users/me?access_token=tok-secret");
    EXPECT_EQ(logged[0].Header("authorization"), "Bearer tok-secret");
    std::lock_guard<std::mutex> guard(logLock);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "GET /api/users/me 401");
}

TEST_F(DevServerTest, StopIsQuickEvenWithASlowReplyRunning) {
    // The port is copied into the lambda, so the thread does not touch the fixture while the
    // server is being stopped.
    std::thread slow([port = server->port()] {
        httplib::Client other("127.0.0.1", port);
        other.Get("/test/slow?ms=30000");
    });
    // Gives the slow request time to reach the server, so that Stop meets a reply in progress and
    // not an idle server.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto started = std::chrono::steady_clock::now();
    server->Stop();
    // The reply was asked to take 30 seconds, so finishing within 3 shows that Stop does not wait
    // for it to run its course.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    // A thread must be joined before its object is destroyed, or the program terminates.
    slow.join();
}

}  // namespace

namespace {

TEST(DevServerLifecycleTest, StopRightAfterStartReturns) {
    // Stopping at once, with no request in between, can clash with threads that are still
    // starting. Such a clash depends on timing, so twenty fresh servers are tried.
    for (int i = 0; i < 20; ++i) {
        DevServer server;
        ASSERT_GT(server.Start(), 0);
        server.Stop();
    }
}

}  // namespace

TEST_F(DevServerTest, TheRewardsProgrammeKeepsEachAccountsCoinsAndReadsBodiesStrictly) {
    // Each call registers a new account, so ann and bob hold tokens of two separate accounts.
    auto token = [&] {
        return json::parse(Post("/api/v2/register/corvalin", json::object())->body)["session_token"].get<std::string>();
    };
    std::string ann = token(), bob = token();
    EXPECT_EQ(Get("/api/brim-tokens/profile")->status, 401);
    EXPECT_EQ(Post("/api/brim-tokens/offers/corvalin-welcome/switch", json::object())->status, 401);

    // Only the first switch by an account reports true; a repeat reports false and adds no coins.
    auto switchWelcome = [&](const std::string& who) {
        return json::parse(Post("/api/brim-tokens/offers/corvalin-welcome/switch", json::object(), who)->body);
    };
    EXPECT_EQ(switchWelcome(ann), json({{"newState", true}}));
    EXPECT_EQ(switchWelcome(ann), json({{"newState", false}})) << "paid once";
    auto total = [&](const std::string& who) {
        return json::parse(Get("/api/brim-tokens/profile", who)->body)["earningsStatus"]["total"].get<int>();
    };
    // Bob's untouched account shows that the starting balance is 200, so the welcome offer added
    // 50 to ann's. A second payment would have made it 300.
    EXPECT_EQ(total(ann), 250);
    EXPECT_EQ(total(bob), 200) << "each account has its own coins";
    auto offers = json::parse(Get("/api/brim-tokens/offers?all=false", ann)->body);
    EXPECT_EQ(offers.size(), 4u) << "the claimed welcome offer is listed only with all=true";
    EXPECT_EQ(json::parse(Get("/api/brim-tokens/offers?all=true", ann)->body).size(), 5u);

    // The value is an array of two text pieces where an object belongs, and the server refuses it
    // instead of joining them.
    EXPECT_EQ(Post("/api/brim-tokens/profile", {{"earningsStatus", {"{\"total\":1", "\"confirmed\":1}"}}}, ann)->status,
              400)
        << "a value split at its commas";
    const std::string redeem = "/api/brim-tokens/redeem/giftcard/nordmode-eu";
    // Coins sent as text are a malformed body and get 400. The number 120 below is well formed but
    // not on offer, so that refusal comes as success false in the reply.
    EXPECT_EQ(Post(redeem, {{"coins", "100"}, {"confirmed", false}}, ann)->status, 400);
    EXPECT_EQ(json::parse(Post(redeem, {{"coins", 120}, {"confirmed", false}}, ann)->body),
              json({{"success", false}}))
        << "no such denomination";
    EXPECT_EQ(json::parse(Post(redeem, {{"coins", 200}, {"confirmed", true}, {"email", "ann@example.test"}}, ann)->body),
              json({{"success", true}}));
    // 250 less the 200 redeemed leaves 50, which also shows that the two refused attempts cost
    // nothing.
    EXPECT_EQ(total(ann), 50);
    EXPECT_EQ(json::parse(Get("/api/brim-tokens/redeem/available?limit=5&skip=0", ann)->body).size(), 1u);
    EXPECT_EQ(Get("/api/brim-tokens/redeem-options/giftcard/unknown", ann)->status, 404);
    // Icons are served without a token, unlike the profile, which answered 401 above.
    auto icon = Get("/api/brim-tokens/icons/nordmode");
    ASSERT_EQ(icon->status, 200);
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/jpeg");
}
