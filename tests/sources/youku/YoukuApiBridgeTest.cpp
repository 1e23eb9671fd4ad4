/*
 * Runs the Youku bridge against the test server and follows each operation along three traces: the
 * text gathered by Reports, the bridge's own error lines in the log, and the requests the server
 * received. A large table covers success, refused arguments and failures in the middle of the
 * work. Further tests look at the payload on provider items, the fetcher shared by stream
 * requests, the late search for the request component, and the wrappers that create bridges. The
 * client id is a global setting, so it is put back after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "net/fetch/GeneralFetcher.h"
#include "sources/youku/YoukuApiBridge.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/sources/common/BridgeReports.h"
#include "tests/sources/fetchers/ServedScriptLoader.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"

namespace corvalin::testing {
namespace {

class YoukuApiBridgeTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // Kept in an optional because it needs the server's address, known only after the base
        // set-up, and must be gone before the base tear-down.
        hosts.emplace(server().baseUrl() + "/");
        AsyncManager::Create();
        ASSERT_TRUE(loader->LoadServed(server()));
        Container::RegisterInstance<IFetcher>(std::make_shared<GeneralFetcher>());
        Container::RegisterInstance<IRemoteScriptLoader>(loader);
        Container::RegisterInstance<INetworkingManager>(manager);
        // As the player's scene carries it: the request component first, then the bridge.
        object = engine::GameObject::Create("YoukuApiBridge");
        object->AddComponent<YoukuRequests>();
        bridge = object->AddComponent<YoukuApiBridge>();
    }
    void TearDown() override {
        // A case in the table overwrites this static setting; left changed, it would reach the
        // tests that run later in the same process.
        VideoSourceSettings::YoukuClientId = clientId;
        hosts.reset();
        ApiTest::TearDown();
    }
    bool Finish(const Reports& reports) { return TickUntil([&] { return reports.finished; }, 20000); }
    // Filters by tag and level, so that lines logged by other components do not count as errors of
    // the bridge.
    std::vector<std::string> BridgeErrors() const {
        std::vector<std::string> lines;
        for (const auto& line : appLogLines) {
            if (line.tag == YoukuApiBridge::TAG && line.level == AppLogLevel::Error) lines.push_back(line.message);
        }
        return lines;
    }

    std::optional<ScopedVideoHosts> hosts;
    std::shared_ptr<ServedScriptLoader> loader = std::make_shared<ServedScriptLoader>();
    // Read when the fixture is constructed, before a test body can change the setting.
    const std::string clientId = VideoSourceSettings::YoukuClientId;
    engine::GameObject* object = nullptr;
    YoukuApiBridge* bridge = nullptr;
};

TEST_F(YoukuApiBridgeTest, EachOperationReportsItsOutcomeOnce) {
    // Builds a parameter set around one stream whose address is the only part that varies; an
    // empty address is used to provoke a failure.
    auto stream = [](const std::string& url) {
        StreamRequestParams params;
        params.Stream = std::make_shared<VideoStream>(url, 640, 360, "360p", "");
        return params;
    };
    const std::string api = "/youku-api/v2/";
    struct Case {
        const char* name;
        // Prepares the server or the settings for one case and may be empty, hence the check
        // before the call.
        std::function<void()> arrange;
        std::function<void(YoukuApiBridge&, Reports&)> act;
        // An L marks work that got under way, C a success with its count or address, and F a
        // failure.
        std::string reports;
        std::string logged;  // the start of the bridge's one error line; empty: none
        std::string path;    // the one path devservices saw; empty: nothing at all
    };
    // Empty arguments give a bare "F": one log line, no request and no script. Failures after the
    // start give "L F". The unknown video is in between, with a request sent but no L, because
    // stream requests for a video do not report one. In the case read in part, one good playlist
    // stands beside the number 1, and the whole reply fails rather than delivering the good one
    // alone.
    const Case cases[] = {
        {"playlists of the 3D type", nullptr,
         [](auto& b, auto& r) { b.RequestPlaylists(PlaylistRequestParams{VideoSourceSettings::YoukuUserId, 30, 1}, r.ForItems()); },
         "L C2", "", api + "playlists/by_user.json"},
        {"a playlist's videos", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByPlaylistRequestParams{"30000003", 2}, r.ForItems()); },
         "L C2", "", api + "playlists/videos.json"},
        {"keywords", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByKeywordsRequestParams{"cats", 20, 3}, r.ForItems()); },
         "L C3", "", api + "searches/video/by_keyword.json"},
        {"playlists read in part",
         [&] { server().ScriptReply("GET", api + "playlists/by_user.json", {200, {}, R"({"playlists": [{"name": "3D a"}, 1]})", "application/json"}); },
         [](auto& b, auto& r) { b.RequestPlaylists(PlaylistRequestParams{"u", 30, 1}, r.ForItems()); }, "L F",
         "Error occured when loading playlists for userId (u): An element of \"playlists\" is not an object.",
         api + "playlists/by_user.json"},
        {"a wrong client id", [] { VideoSourceSettings::YoukuClientId = "ffffffffffffffff"; },
         [](auto& b, auto& r) { b.GetVideoByProvider("cats", 10, 2, "360", r.ForItems()); }, "L F",
         "Error occured when getting videos for provider", api + "searches/video/by_keyword.json"},
        {"empty user id", nullptr, [](auto& b, auto& r) { b.RequestPlaylists(PlaylistRequestParams{"", 30, 1}, r.ForItems()); },
         "F", "Couldn't load playlists for empty user identifier", ""},
        {"empty playlist id", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByPlaylistRequestParams{"", 2}, r.ForItems()); }, "F",
         "Couldn't load videos for empty playlist identifier", ""},
        {"empty keywords", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByKeywordsRequestParams{"", 2, 2}, r.ForItems()); }, "F",
         "Couldn't load videos for empty keywords", ""},
        {"empty query", nullptr, [](auto& b, auto& r) { b.GetVideoByProvider("", 10, 2, "360", r.ForItems()); }, "F",
         "Couldn't load videos for empty query", ""},
        {"empty video id", nullptr, [](auto& b, auto& r) { b.RequestVideo(VideoRequestParams(""), r.ForStreams()); }, "F",
         "Couldn't load streams for empty video identifier", ""},
        {"an unknown video", nullptr,
         [](auto& b, auto& r) { b.RequestVideo(VideoRequestParams("XMnone"), r.ForStreams()); }, "F",
         "Couldn't load streams ", "/video/youku/streams/XMnone"},
        {"no stream", nullptr, [](auto& b, auto& r) { b.RequestStream(StreamRequestParams{}, r.ForStream()); }, "F",
         "Stream couldn't be null!", ""},
        {"a stream without an address", nullptr, [&](auto& b, auto& r) { b.RequestStream(stream(""), r.ForStream()); },
         "L F", "Error occured when loading streams for video (VideoStream): StreamUrls is empty!", ""},
        {"a stream with an address", nullptr,
         [&](auto& b, auto& r) { b.RequestStream(stream("https://cdn.test/a.m3u8"), r.ForStream()); },
         "L C:https://cdn.test/a.m3u8", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearScriptedReplies();
        server().ClearRequests();
        appLogLines.clear();
        // Undoes what the case with the wrong client id left behind, so the order of the cases
        // does not matter.
        VideoSourceSettings::YoukuClientId = clientId;
        const int lookups = loader->lookups;
        // Has to follow the resets above: earlier, its scripted reply would be cleared and its
        // client id overwritten.
        if (c.arrange) c.arrange();
        Reports reports;
        c.act(*bridge, reports);
        ASSERT_TRUE(Finish(reports));
        Frames(3);  // nothing more arrives once the outcome is in
        EXPECT_EQ(reports.text, c.reports);
        std::vector<std::string> errors = BridgeErrors();
        if (c.logged.empty()) {
            // The message is built only when the check fails, that is when the list has an entry,
            // so front() is not called on an empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            // An ASSERT, because the next line reads the first entry.
            ASSERT_EQ(errors.size(), 1u);
            // Only the start is compared, which lets a case give a prefix such as "Couldn't load
            // streams " and leave the changing rest open.
            EXPECT_EQ(errors[0].substr(0, c.logged.size()), c.logged) << errors[0];
        }
        auto sent = server().requests();
        if (c.path.empty()) {
            EXPECT_TRUE(sent.empty()) << sent.front().target;
            // The cases that pass a stream may send no request either, yet they get under way with
            // an L. Only a bare F has to prove that no script was looked up.
            if (reports.text == "F") {
                EXPECT_EQ(loader->lookups, lookups) << "no script runs";
            }
        }
        // Several requests are fine as long as they all go to the one path.
        for (const auto& request : sent) EXPECT_EQ(request.path, c.path);
    }
}

TEST_F(YoukuApiBridgeTest, ProviderItemsCarryTheTag) {
    Reports provider;
    bridge->GetVideoByProvider("cats", 10, 2, "360", provider.ForItems());
    ASSERT_TRUE(Finish(provider));
    EXPECT_EQ(provider.text, "L C3");
    for (const auto& item : provider.items) {
        EXPECT_EQ(item->type, "youku");
        // One item in the served data is not panoramic and is named here by its id; the others
        // must be.
        EXPECT_TRUE(item->isPanoramic || item->id == "XMTYzMDAwMDAwNg==") << item->id;
        // The payload is dereferenced just below, so a missing one has to stop the test here.
        ASSERT_TRUE(item->payloads);
        // The tag is stored in brackets: "360" becomes "[360]", and the empty tag further down
        // becomes "[]" instead of being left out.
        EXPECT_EQ(std::get<std::string>((*item->payloads)["metaTags"]), "[360]");
        EXPECT_EQ(std::get<std::string>((*item->payloads)["item"]), item->icon);
        EXPECT_EQ(std::get<std::string>((*item->payloads)["title"]), item->title);
    }
    auto sent = server().requests();
    ASSERT_FALSE(sent.empty());
    bool decoded = false;
    // The query "cats" is sent with a Chinese prefix in front. Comparing the decoded parameter
    // shows that the non-ASCII text survives the encoding of the address.
    for (const auto& [name, value] : sent.back().params) decoded = decoded || (name == "keyword" && value == "全景视频cats");
    EXPECT_TRUE(decoded) << sent.back().target;

    Reports untagged;
    bridge->GetVideoByProvider("cats", 10, 2, "", untagged.ForItems());
    ASSERT_TRUE(Finish(untagged));
    ASSERT_FALSE(untagged.items.empty());
    EXPECT_EQ(std::get<std::string>((*untagged.items[0]->payloads)["metaTags"]), "[]");
}

// Both requests are started before either is waited for, so they overlap on the same fetcher, and
// each must still get its own two streams.
TEST_F(YoukuApiBridgeTest, StreamsThroughOneFetcher) {
    Reports first, second;
    bridge->RequestVideo(VideoRequestParams("XMTYzMDAwMDAwMQ=="), first.ForStreams());
    // Taken after the first request because that request creates the fetcher.
    auto fetcher = bridge->YoukuFetcher();
    bridge->RequestVideo(VideoRequestParams("XMTYzMDAwMDAwNA=="), second.ForStreams());
    EXPECT_EQ(bridge->YoukuFetcher(), fetcher) << "the second request uses the fetcher the first made";
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    // No L comes first here, unlike the list operations.
    EXPECT_EQ(first.text, "C2");
    EXPECT_EQ(second.text, "C2");
    ASSERT_EQ(first.streams.size(), 2u);
    EXPECT_EQ(first.streams[1]->Url(), server().videoBaseUrl() + "clips/hls360/index.m3u8");
    EXPECT_EQ(first.streams[1]->Width(), 640);
}

TEST_F(YoukuApiBridgeTest, FindsTheRequestComponentAddedAfterIt) {
    engine::GameObject* late = engine::GameObject::Create("YoukuLate");
    // The bridge is added alone, the reverse of the order in the fixture, so it cannot find its
    // request component when it is created.
    auto* lateBridge = late->AddComponent<YoukuApiBridge>();
    EXPECT_EQ(lateBridge->youkuRequests(), nullptr);
    Reports none;
    lateBridge->RequestPlaylists(PlaylistRequestParams{VideoSourceSettings::YoukuUserId, 30, 2}, none.ForItems());
    // Checked without ticking a frame: the failure is reported during the call itself.
    EXPECT_EQ(none.text, "F") << "no request component at all";
    late->AddComponent<YoukuRequests>();
    Reports found;
    // The same bridge now succeeds, so it must search again on a later request and not hold on to
    // the earlier miss. Type 2 matches one playlist for this user, where type 1 in the table
    // matches two.
    lateBridge->RequestPlaylists(PlaylistRequestParams{VideoSourceSettings::YoukuUserId, 30, 2}, found.ForItems());
    ASSERT_TRUE(Finish(found));
    EXPECT_EQ(found.text, "L C1");
    EXPECT_NE(lateBridge->youkuRequests(), nullptr);
}

// Neither wrapper is given a bridge; each creates one on a game object of its own. The object
// names are compared exactly, and they differ in the spelling of "Api" and "API".
TEST_F(YoukuApiBridgeTest, WrappersEachMakeTheirOwnBridge) {
    YoukuApiBridgeDIWrapper youku;
    YoutubeApiBridgeDIWrapper youtube;
    ASSERT_NE(youku.Wrapped(), nullptr);
    ASSERT_NE(youtube.Wrapped(), nullptr);
    EXPECT_EQ(youku.Wrapped()->gameObject()->name(), "YoukuApiBridge");
    EXPECT_EQ(youtube.Wrapped()->gameObject()->name(), "YoutubeAPIBridge");
}

}  // namespace
}  // namespace corvalin::testing
