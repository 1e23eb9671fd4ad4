/*
 * Drives a YoutubeAPIBridge component against the local test server and checks what its callbacks
 * report, which error lines it logs and which requests the server sees. The fixture points the
 * video hosts at that server, registers the services in the container and then adds the
 * components. A test starts a request, ticks frames until its Reports object is finished, and
 * compares the recorded text, the log and the server's request list after that. The script store
 * in the loader is shared state: two tests replace or erase "Youtube:streams" to reach the failure
 * paths. The last test goes through RemoteVideoStreamsRequestProvider instead of calling the
 * bridge itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "media/player/RemoteVideoStreamsRequestProvider.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/scripts/ScriptSettings.h"
#include "sources/youtube/YoutubeAPIBridge.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/net/scripts/ScriptTestSupport.h"
#include "tests/sources/common/BridgeReports.h"
#include "tests/sources/fetchers/ServedScriptLoader.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"

namespace corvalin::testing {
namespace {

using Items = YoutubeRequests::Items;
using ItemsResult = RequestResult<RemoteVideoItemDescription>;
using StreamsResult = RequestResult<VideoStream>;

constexpr const char* CHANNEL_360 = "UCdevservices360channel0";
constexpr const char* PLAYLIST_80 = "PL360travel80000000000000000000000";
constexpr const char* PLAYLISTS_PATH = "/youtube-data/youtube/v3/playlists";

// Holds raw pointers to the two components and never deletes them; they belong to the game object
// made in SetUp. A new fixture object is built for each test, so changes to the loader's scripts
// do not carry over.
class YoutubeAPIBridgeTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // The server's address is read after the base SetUp has run, which is why hosts is an
        // optional filled here and not a member built with the fixture.
        hosts.emplace(server().baseUrl() + "/");
        AsyncManager::Create();
        // A failed assertion in SetUp makes the test framework skip the test body, so no test runs
        // against a store that could not be filled.
        ASSERT_TRUE(loader->LoadServed(server()));
        Container::RegisterInstance<IRemoteConfiguration>(std::make_shared<SwitchableRemoteConfiguration>());
        Container::RegisterInstance<IFetcher>(std::make_shared<GeneralFetcher>());
        Container::RegisterInstance<IRemoteScriptLoader>(loader);
        Container::RegisterInstance<INetworkingManager>(manager);
        // As the player's scene carries it: the request component first, then the bridge.
        engine::GameObject* object = engine::GameObject::Create("YoutubeAPIBridge");
        requests = object->AddComponent<YoutubeRequests>();
        bridge = object->AddComponent<YoutubeAPIBridge>();
    }
    void TearDown() override {
        // The host override ends before the base fixture is torn down, the reverse of the order in
        // SetUp.
        hosts.reset();
        ApiTest::TearDown();
    }

    // Callers assert the result: comparing a report before its outcome has arrived would compare
    // half a text.
    bool Finish(const Reports& reports, int timeoutMs = 20000) {
        return TickUntil([&] { return reports.finished; }, timeoutMs);
    }
    // The bridge's error lines, in order.
    std::vector<std::string> BridgeErrors() const {
        // Collects from the whole of appLogLines, so a test that runs several cases must clear
        // that list before each one or earlier errors are counted again.
        std::vector<std::string> lines;
        for (const auto& line : appLogLines) {
            if (line.tag == YoutubeAPIBridge::TAG && line.level == AppLogLevel::Error) lines.push_back(line.message);
        }
        return lines;
    }
    // The ids the stand-in's search lists, in order.
    std::vector<std::string> ListedIds() {
        // A missing fixture reads as an empty object, and looping over its absent "items" gives no
        // ids. The callers' at(0) then throws instead of testing with an empty id.
        auto search = nlohmann::json::parse(server().fixtures().Read("youtube-data/search.json").value_or("{}"));
        std::vector<std::string> ids;
        for (const auto& item : search["items"]) ids.push_back(item["id"]["videoId"]);
        return ids;
    }

    std::optional<ScopedVideoHosts> hosts;
    std::shared_ptr<ServedScriptLoader> loader = std::make_shared<ServedScriptLoader>();
    YoutubeRequests* requests = nullptr;
    YoutubeAPIBridge* bridge = nullptr;
};

// A table of calls run one after another on the same bridge. Each row gives the call, the full
// report text, the start of the one error line allowed and the address the server should have
// seen.
TEST_F(YoutubeAPIBridgeTest, EachOperationReportsItsOutcomeOnce) {
    const std::string listed = ListedIds().at(0);
    // Makes the parameter for RequestStream with a fixed 640x360 size, so the address is the one
    // thing that differs between the two stream cases.
    auto stream = [](const std::string& url) {
        StreamRequestParams params;
        params.Stream = std::make_shared<VideoStream>(url, 640, 360, "360p", "");
        return params;
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(YoutubeAPIBridge&, Reports&)> act;
        // In this text C carries a count, or the address for a single stream, and F marks a
        // failure. L comes first for list and single-stream requests whose argument is accepted;
        // the RequestVideo rows show no L. A channel with 20 playlists asked for 50 therefore
        // reads "L C20".
        std::string reports;
        std::string logged;  // the start of the bridge's one error line; empty: none
        std::string path;    // what devservices saw (one path, every request); empty: nothing at all
        std::pair<std::string, std::string> param;  // a query parameter of each request (decoded)
    };
    // Empty arguments expect F, one error line and no request at all, so they must be refused
    // before anything is sent. The expected "sp" value still holds %3D after decoding because the
    // address carries it encoded twice, as %253D, and the server decodes once.
    const Case cases[] = {
        {"empty id", nullptr, [](auto& b, auto& r) { b.RequestVideo(VideoRequestParams(""), r.ForStreams()); }, "F",
         "Couldn't load streams for empty video identifier", "", {}},
        {"no streams", nullptr,
         [](auto& b, auto& r) { b.RequestVideo(VideoRequestParams("noStreams00"), r.ForStreams()); }, "C0", "",
         "/video/youtube/streams/noStreams00", {}},
        {"a listed video", nullptr,
         [&](auto& b, auto& r) { b.RequestVideo(VideoRequestParams(listed), r.ForStreams()); }, "C3", "",
         "/video/youtube/streams/" + listed, {}},
        {"an unknown video", nullptr,
         [](auto& b, auto& r) { b.RequestVideo(VideoRequestParams("unknown0000"), r.ForStreams()); }, "F",
         "Couldn't load streams ", "/video/youtube/streams/unknown0000", {}},
        {"keywords, 3D", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByKeywordsRequestParams{"cats", 10, 1}, r.ForItems()); },
         "L C10", "", "/youtube/results", {"sp", "EgI4AQ%3D%3D"}},
        {"keywords, 2D", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByKeywordsRequestParams{"cats", 10, 0}, r.ForItems()); },
         "L C10", "", "/youtube-data/youtube/v3/search", {"q", "cats"}},
        {"empty keywords", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByKeywordsRequestParams{"", 10, 1}, r.ForItems()); }, "F",
         "Couldn't load videos for empty keywords", "", {}},
        {"empty playlist id", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByPlaylistRequestParams{"", 10}, r.ForItems()); }, "F",
         "Couldn't load videos for empty playlist identifier", "", {}},
        {"a playlist's videos", nullptr,
         [](auto& b, auto& r) { b.RequestListOfVideos(VideoByPlaylistRequestParams{PLAYLIST_80, 30}, r.ForItems()); },
         "L C30", "", "/youtube-data/youtube/v3/playlistItems", {"maxResults", "30"}},
        {"playlists", nullptr,
         [](auto& b, auto& r) { b.RequestPlaylists(PlaylistRequestParams{CHANNEL_360, 50, 2}, r.ForItems()); },
         "L C20", "", PLAYLISTS_PATH, {"channelId", CHANNEL_360}},
        {"playlists read in part",
         [] { server().ScriptReply("GET", PLAYLISTS_PATH, {200, {}, R"({"items": {"not": "a list"}})", "application/json"}); },
         [](auto& b, auto& r) { b.RequestPlaylists(PlaylistRequestParams{CHANNEL_360, 50, 0}, r.ForItems()); }, "L F",
         "Error occured when loading playlists for userId (UCdevservices360channel0): PopulatePlaylistsByChannel: ",
         PLAYLISTS_PATH, {}},
        {"empty user id", nullptr,
         [](auto& b, auto& r) { b.RequestPlaylists(PlaylistRequestParams{"", 50, 0}, r.ForItems()); }, "F",
         "Couldn't load playlists for empty user identifier", "", {}},
        {"provider search", nullptr,
         [](auto& b, auto& r) { b.GetVideoByProvider("cats", 5, 0, "360", r.ForItems()); }, "L C5", "",
         "/youtube-data/youtube/v3/search", {"maxResults", "5"}},
        {"no stream", nullptr, [](auto& b, auto& r) { b.RequestStream(StreamRequestParams{}, r.ForStream()); }, "F",
         "Item must be of type YoutubeVideoItem and couldn't be null!", "", {}},
        {"a stream without an address", nullptr, [&](auto& b, auto& r) { b.RequestStream(stream(""), r.ForStream()); },
         "L F", "Error occured when loading streams for video (VideoStream): StreamUrls is empty!", "", {}},
        {"a stream with an address", nullptr,
         [&](auto& b, auto& r) { b.RequestStream(stream("https://cdn.test/a.m3u8"), r.ForStream()); },
         "L C:https://cdn.test/a.m3u8", "", "", {}},
    };
    // Server, log and bridge are shared by the rows, so replies, requests and log lines are
    // cleared first. Without that, the damaged playlists reply could answer a later row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearScriptedReplies();
        server().ClearRequests();
        appLogLines.clear();
        // Must follow the clearing above, which would otherwise remove the reply a row has just
        // scripted.
        if (c.arrange) c.arrange();
        Reports reports;
        c.act(*bridge, reports);
        ASSERT_TRUE(Finish(reports));
        Frames(3);  // nothing more arrives once the outcome is in
        EXPECT_EQ(reports.text, c.reports);

        std::vector<std::string> errors = BridgeErrors();
        if (c.logged.empty()) {
            // The text after << is evaluated when the check fails, and then the list is not empty,
            // so front() is never called on an empty vector.
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // Compared by its beginning because some rows leave the end open: the unknown video
            // expects just "Couldn't load streams " and accepts any detail after it.
            EXPECT_EQ(errors[0].substr(0, c.logged.size()), c.logged) << errors[0];
        }
        auto sent = server().requests();
        if (c.path.empty()) {
            EXPECT_TRUE(sent.empty()) << sent.front().target;
        }
        for (const auto& request : sent) {
            EXPECT_EQ(request.path, c.path);
            if (c.param.first.empty()) continue;
            // Stays in place when the parameter is absent, so the comparison fails with a readable
            // value.
            std::string value = "(none)";
            // Inside this loop sent is the parameter's value and hides the request list of the
            // same name. If a name occurs twice, the last value is the one compared.
            for (const auto& [name, sent] : request.params) {
                if (name == c.param.first) value = sent;
            }
            EXPECT_EQ(value, c.param.second) << request.target;
        }
    }
}

// Checks the content of what the callbacks deliver, where the table above compares counts.
TEST_F(YoutubeAPIBridgeTest, ProviderItemsCarryThePayloadsAndTheStreamsArriveAsTheScriptGaveThem) {
    Reports provider;
    bridge->GetVideoByProvider("cats", 3, 0, "360", provider.ForItems());
    ASSERT_TRUE(Finish(provider));
    ASSERT_EQ(provider.items.size(), 3u);
    for (const auto& item : provider.items) {
        // Has to be fatal, since the lines below dereference payloads.
        ASSERT_TRUE(item->payloads);
        EXPECT_EQ(item->payloads->size(), 3u);
        // The "item" entry holds the icon's address, not the item. std::get throws if an entry is
        // of another type than string, which also fails the test.
        EXPECT_EQ(std::get<std::string>((*item->payloads)["item"]), item->icon);
        EXPECT_EQ(std::get<std::string>((*item->payloads)["title"]), item->title);
        // The "360" passed to GetVideoByProvider comes back wrapped in brackets.
        EXPECT_EQ(std::get<std::string>((*item->payloads)["metaTags"]), "[360]");
    }

    const std::string id = ListedIds().at(0);
    Reports video;
    bridge->RequestVideo(VideoRequestParams(id), video.ForStreams());
    ASSERT_TRUE(Finish(video));
    // Guards the indexing below, which reads exactly three streams.
    ASSERT_EQ(video.streams.size(), 3u);
    const std::string sizes[] = {"1280x720", "640x360", "640x480"};  // unsorted: the player sorts
    for (std::size_t i = 0; i < 3; ++i) {
        const VideoStream& stream = *video.streams[i];
        EXPECT_EQ(std::to_string(stream.Width()) + "x" + std::to_string(stream.Height()), sizes[i]);
        EXPECT_TRUE(stream.Url().starts_with(server().videoBaseUrl() + "clips/")) << stream.Url();
        // The id at the end shows that the video asked for went through the script into each
        // address.
        EXPECT_TRUE(stream.Url().ends_with("?v=" + id)) << stream.Url();
    }
}

// Starts eight requests without ticking a frame between them, so they overlap, then checks that no
// streams end up with another request's callbacks.
TEST_F(YoutubeAPIBridgeTest, RequestsInOneFrameShareOneFetcherAndEachGetsItsOwnStreams) {
    std::vector<std::string> ids = ListedIds();
    // A shorter list would be padded with empty ids, which the bridge refuses, so the search
    // fixture has to list at least eight videos.
    ids.resize(8);
    // Sized once and not grown afterwards, because the running callbacks report into these
    // elements and a reallocation would move them.
    std::vector<Reports> reports(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        bridge->RequestVideo(VideoRequestParams(ids[i]), reports[i].ForStreams());
        if (i == 0) {
            // The fetcher was made by the first request, on this thread, and is the one every later use gets.
            ASSERT_TRUE(bridge->YoutubeFetcher());
        }
    }
    // The address is kept for comparison after the requests are done: a fetcher replaced along the
    // way would show up as a different pointer.
    const auto* fetcher = bridge->YoutubeFetcher().get();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        ASSERT_TRUE(Finish(reports[i]));
        EXPECT_EQ(reports[i].text, "C3");
        for (const auto& stream : reports[i].streams) EXPECT_TRUE(stream->Url().ends_with("?v=" + ids[i])) << stream->Url();
    }
    EXPECT_EQ(bridge->YoutubeFetcher().get(), fetcher);
    // Eight videos make eight requests, so none is repeated and none is answered from another's
    // reply.
    EXPECT_EQ(server().requests().size(), ids.size());
}

// Swaps the script in the store for each case. This relies on the bridge using the store's current
// script for each request.
TEST_F(YoutubeAPIBridgeTest, ScriptsThatFailOrGiveUnplayableStreamsEndInTime) {
    ScriptSettings limits = ScriptSettings::Current();
    // One second is what lets the endless script end well inside the 25 seconds allowed below.
    limits.timeLimitSeconds = 1.0;
    ScopedScriptSettings scoped(limits);
    struct Case {
        const char* name;
        std::optional<std::string> script;  // none: the store holds no "Youtube:streams"
        std::string reports;
        std::string logged;  // a part of the bridge's one error line; empty: none
        int dropped = 0;     // streams logged as dropped
        bool endless = false;
    };
    const Case cases[] = {
        {"addresses a player must not open",
         R"js(function execute(p) { return {videoItems: [
              {url: "file:///etc/hosts", width: 640, height: 360},
              {url: "javascript:alert(1)", width: 640, height: 360},
              {url: "HTTPS://cdn.test/a.mp4", width: 1280, height: 720},
              {url: "ftp://cdn.test/b.mp4", width: 640, height: 480}]}; })js",
         "C1", "", 3},
        {"a result without a list", "function execute(p) { return {}; }", "C0", ""},
        {"a failing script", "function execute(p) { throw new Error('no formats for ' + p.videoId); }", "F",
         "no formats for abc"},
        {"an endless script", "function execute(p) { for (;;) {} }", "F", "Script time limit exceeded", 0, true},
        {"no script in the store", std::nullopt, "F", "Youtube:streams"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appLogLines.clear();
        if (c.script) {
            loader->scripts["Youtube:streams"] = *c.script;
        } else {
            loader->scripts.erase("Youtube:streams");
        }
        Reports reports;
        const int before = engine::Time::frameCount();
        const auto started = std::chrono::steady_clock::now();
        bridge->RequestVideo(VideoRequestParams("abc"), reports.ForStreams());
        // Waits longer than the bound checked next, so a slow run that still finishes is reported
        // as too slow and not as unfinished.
        ASSERT_TRUE(Finish(reports, 30000));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25));
        if (c.endless) {
            // At least ten frames have to pass during roughly one second of script, which cannot
            // happen if the script runs on the thread that ticks the frames.
            EXPECT_GE(engine::Time::frameCount() - before, 10) << "the frames go on while the script runs";
        }
        EXPECT_EQ(reports.text, c.reports);
        std::vector<std::string> errors = BridgeErrors();
        if (c.logged.empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // rfind with position 0 looks at the very start of the line and nowhere else, so this
            // is a starts-with check.
            EXPECT_EQ(errors[0].rfind("Couldn't load streams ", 0), 0u) << errors[0];
            EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
            EXPECT_LE(errors[0].size(), 1100u);
        }
        int dropped = 0;
        // Adds one for each line that holds the text. Unlike BridgeErrors it looks at lines of any
        // tag and level.
        for (const auto& line : appLogLines) dropped += line.message.find("not http(s)") != std::string::npos;
        EXPECT_EQ(dropped, c.dropped);
    }
}

// The player's stream request through this bridge, as the player window's map gives it.
TEST_F(YoutubeAPIBridgeTest, ThePlayersRequestGetsTheStreamsSmallestFirstOrCantRequestVideo) {
    const std::string listed = ListedIds().at(1);
    struct Case {
        const char* name;
        std::string id;
        bool storeHoldsTheScript;
        std::string sizes;  // empty: rejected
    };
    const Case cases[] = {
        {"a listed video", listed, true, "640x360 640x480 1280x720"},
        {"an unknown video", "unknown0000", true, ""},
        {"a store without the script", listed, false, ""},
    };
    // Saved before the loop because the last row erases it from the store; rows that need it put
    // it back.
    const std::string script = loader->scripts["Youtube:streams"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storeHoldsTheScript) {
            loader->scripts["Youtube:streams"] = script;
        } else {
            loader->scripts.erase("Youtube:streams");
        }
        // The map links the scheme "youtube" to the bridge, and the item's scheme id, such as
        // "youtube:unknown0000", starts with that same word.
        RemoteVideoStreamsRequestProvider provider(VideoApiBridgeMap{{"youtube", bridge}});
        auto item = std::make_shared<RemoteVideoItemDescription>();
        item->SetSchemeId("youtube:" + c.id);
        std::string sizes;
        std::string failure;
        auto request = provider.RequestStreams(item);
        request.Then(
            [&sizes](const RequestProviderResult& result) {
                for (const VideoStream& s : result.VideoStreams) {
                    sizes += (sizes.empty() ? "" : " ") + std::to_string(s.Width()) + "x" + std::to_string(s.Height());
                }
            },
            [&failure](const std::exception_ptr& error) { failure = engine::Message(error); });
        // sizes and failure are captured by reference, so the request has to be settled before
        // either is read.
        ASSERT_TRUE(Settle(request));
        // The script gives 1280x720, 640x360, 640x480, while here the smallest comes first:
        // 230400, 307200, then 921600 pixels.
        EXPECT_EQ(sizes, c.sizes);
        // Both failing rows expect the same CANT_REQUEST text, so the player does not learn
        // whether the video or the script was missing.
        EXPECT_EQ(failure, c.sizes.empty() ? RemoteVideoStreamsRequestProvider::CANT_REQUEST : "");
    }
}

}  // namespace
}  // namespace corvalin::testing
