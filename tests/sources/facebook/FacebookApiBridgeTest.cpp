/*
 * These tests drive FacebookApiBridge through its public requests and compare everything a caller
 * gets with a short text of reports. The fixture puts the bridge and a FacebookRequests component
 * on one game object and points the video hosts at the development server. Each case then runs the
 * same round: clear the server and the log, act, wait for the end, and compare reports, error
 * lines and number of requests. Operations the bridge does not offer are checked last and must
 * throw at once. After every test the logs are searched for the access token.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "devservices/FacebookWebService.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "sources/facebook/FacebookApiBridge.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/sources/common/BridgeReports.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"

namespace corvalin::testing {
namespace {

// The owner part of the video page paths. The scripted reply below is registered under the same
// owner, or the request would not meet it.
constexpr const char* OWNER = "20531316728";

class FacebookApiBridgeTest : public ApiTest {
protected:
    // The hosts need the running server's address, so they follow the base SetUp. The networking
    // manager is registered, and FacebookRequests added, before the bridge is created.
    void SetUp() override {
        ApiTest::SetUp();
        hosts.emplace(server().baseUrl() + "/");
        AsyncManager::Create();
        Container::RegisterInstance<INetworkingManager>(manager);
        engine::GameObject* object = engine::GameObject::Create("FacebookApiBridge");
        object->AddComponent<FacebookRequests>();
        bridge = object->AddComponent<FacebookApiBridge>();
    }
    // Runs after each test, so none of them may let the token into any log text, whether it passed
    // through a request, an error or a reply.
    void TearDown() override {
        for (const auto& line : AllLogText()) {
            EXPECT_EQ(line.find(devservices::FacebookGraphService::TEST_TOKEN), std::string::npos) << line;
        }
        hosts.reset();
        ApiTest::TearDown();
    }
    // Advances frames until the reports say the operation has ended, and gives false if that does
    // not happen within the bound.
    bool Finish(const Reports& reports) { return TickUntil([&] { return reports.finished; }, 20000); }
    // The token defaults to the one the server accepts, so a case names a token just when it wants
    // a wrong one.
    static FacebookVideoRequestParams Video(const std::string& id, const std::string& owner,
                                            const std::string& token = devservices::FacebookGraphService::TEST_TOKEN) {
        FacebookVideoRequestParams params(id);
        params.ownerId = owner;
        params.facebookToken = token;
        return params;
    }

    std::optional<ScopedVideoHosts> hosts;
    FacebookApiBridge* bridge = nullptr;
};

// The table mixes three outcomes: success, refusal before anything is sent, and failure after
// loading has begun.
TEST_F(FacebookApiBridgeTest, EachOperationReportsItsOutcomeOnce) {
    const std::string pagePath = std::string("/facebook/") + OWNER + "/videos/10150004/";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(FacebookApiBridge&, Reports&)> act;
        // L stands for loading, C with a number for completion with that many results, and F for
        // failure. "L F" therefore failed on the way, while a bare "F" was refused at the start
        // and goes with 0 requests.
        std::string reports;
        std::string logged;  // the end of the bridge's one error line; empty: none
        std::size_t requests;
    };
    const Case cases[] = {
        {"search", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByKeywordsRequestParams{"cats dogs", 10, 0}, r.ForItems()); },
         "L C3", "", 1},
        {"empty keywords", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByKeywordsRequestParams{"", 10, 0}, r.ForItems()); }, "F",
         "Couldn't load videos for empty keywords", 0},
        {"quality classes", nullptr, [](auto& b, auto& r) { b.RequestVideo(Video("10150001", OWNER), r.ForStreams()); },
         "L C2", "", 1},
        {"neither form: one Loading for both requests", nullptr,
         [](auto& b, auto& r) { b.RequestVideo(Video("10150003", OWNER), r.ForStreams()); }, "L C1", "", 2},
        {"a wrong token", nullptr,
         [](auto& b, auto& r) { b.RequestVideo(Video("10150003", OWNER, "wrong-token"), r.ForStreams()); }, "L F",
         "Text is: {\"error\":{\"code\":190,\"fbtrace_id\":\"devservices\",\"message\":\"Invalid OAuth access token.\","
         "\"type\":\"OAuthException\"}}",
         2},
        {"an address that is not http(s)",
         [&] {
             // The page does contain a stream, so the bridge has no reason to ask the graph and 1
             // request is expected. The stream's file address is then left out, which ends in a
             // completion with 0 streams and not in a failure.
             server().ScriptReply("GET", pagePath,
                                  {200, {}, R"(fallbackUriList:{\x3CBaseURL>file:///sdcard/v.mp4\x3C/BaseURL>})", "text/html"});
         },
         [](auto& b, auto& r) { b.RequestVideo(Video("10150004", OWNER), r.ForStreams()); }, "L C0", "", 1},
        {"plain parameters", nullptr, [](auto& b, auto& r) { b.RequestVideo(VideoRequestParams("10150001"), r.ForStreams()); },
         "F", "You should use FacebookVideoRequestParams for facebook API bridge parameters", 0},
        {"an empty owner", nullptr, [](auto& b, auto& r) { b.RequestVideo(Video("10150001", ""), r.ForStreams()); }, "F",
         "userId must not be empty or null!", 0},
        {"an empty id", nullptr, [](auto& b, auto& r) { b.RequestVideo(Video("", OWNER), r.ForStreams()); }, "F",
         "Couldn't load streams for empty video identifier", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three are cleared for each case, because replies, request counts and error lines
        // would otherwise carry over from the case before.
        server().ClearScriptedReplies();
        server().ClearRequests();
        appLogLines.clear();
        if (c.arrange) c.arrange();
        Reports reports;
        c.act(*bridge, reports);
        ASSERT_TRUE(Finish(reports));
        // A few more frames after the end give a second, late report the time to show up in the
        // text.
        Frames(3);
        EXPECT_EQ(reports.text, c.reports);
        std::vector<std::string> errors;
        for (const auto& line : appLogLines) {
            // Other tags and lower levels are ignored, so a case is judged by the bridge's own
            // errors alone.
            if (line.tag == FacebookApiBridge::TAG && line.level == AppLogLevel::Error) errors.push_back(line.message);
        }
        if (c.logged.empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // Just the end is compared, which leaves the beginning of the message free to vary.
            EXPECT_TRUE(errors[0].ends_with(c.logged)) << errors[0];
        }
        EXPECT_EQ(server().requests().size(), c.requests);
    }

    Reports none;
    // These throw to the caller directly instead of reporting a failure, so the shared reports
    // object must still be empty at the end.
    EXPECT_THROW(bridge->RequestPlaylists(PlaylistRequestParams{"u", 1, 0}, none.ForItems()), engine::NotImplementedException);
    EXPECT_THROW(bridge->RequestListOfVideos(VideoByPlaylistRequestParams{"p", 1}, none.ForItems()),
                 engine::NotImplementedException);
    EXPECT_THROW(bridge->RequestStream(StreamRequestParams{}, none.ForStream()), engine::NotImplementedException);
    EXPECT_THROW(bridge->GetVideoByProvider("q", 1, 0, "", none.ForItems()), engine::NotImplementedException);
    EXPECT_EQ(none.text, "");
}

}  // namespace
}  // namespace corvalin::testing
