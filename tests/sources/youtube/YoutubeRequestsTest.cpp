/*
 * Tests YoutubeRequests at three levels: the synchronous list calls, the callback chains, and the
 * static parsers that turn a reply into items. Synchronous calls run on a worker task through
 * OnWorker while the test thread ticks frames; the callback forms start on the test thread and are
 * awaited with TickUntil. Replies come from the test server, either its own data or replies
 * scripted in order for a path. After each test TearDown searches the log and the recorded
 * tracking for the API key, so the tests also guard against leaking it. The later tests cover the
 * HTML result pages, which are paged by number instead of by token.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "devservices/YoutubeDataService.h"
#include "devservices/YoutubeWebService.h"
#include "engine/kernel/GameObject.h"
#include "net/fetch/GeneralFetcher.h"
#include "sources/youtube/YoutubeRequests.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/sources/common/SentRequests.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"

using namespace corvalin;
using corvalin::testing::SentTo;
using devservices::ScriptedReply;
using Items = YoutubeRequests::Items;

namespace {

// The list behind this id holds 80 items, so asking for 120 runs out on the second page of 50.
constexpr const char* PLAYLIST_80 = "PL360travel80000000000000000000000";
constexpr const char* SEARCH_PATH = "/youtube-data/youtube/v3/search";
constexpr const char* ITEMS_PATH = "/youtube-data/youtube/v3/playlistItems";

// Tracking that keeps what it is given; any thread.
class RecordingTracking : public ITracking {
public:
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    void TrackZolt(Table&) override {}
    void TrackVideo(const std::string&) override {}
    void TrackYoutube(const std::string& request) override {
        // Requests made from worker tasks are tracked here while the test thread may be reading,
        // so both sides take the lock.
        std::lock_guard<std::mutex> guard(_lock);
        _requests.push_back(request);
    }
    // Returns a copy made under the lock, so callers can loop over it while tracking goes on.
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> guard(_lock);
        return _requests;
    }

private:
    // Mutable because the const getter has to lock it too.
    mutable std::mutex _lock;
    std::vector<std::string> _requests;
};

// Joins the ids with commas, so n items with ids give n - 1 commas; one test below counts items
// that way.
std::string Ids(const Items& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item->id;
    return text;
}

// Shares the remote configuration and the tracking with the container through shared pointers, so
// a test can flip the filter or read what was tracked while the component uses the same objects.
class YoutubeRequestsTest : public corvalin::testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        hosts.emplace(server().baseUrl() + "/");
        AsyncManager::Create();
        Container::RegisterInstance<IRemoteConfiguration>(remote);
        Container::RegisterInstance<ITracking>(tracking);
        Container::RegisterInstance<IFetcher>(std::make_shared<GeneralFetcher>());
        // The component is added once the container holds what it needs. The pointer is not owned
        // here.
        requests = engine::GameObject::Create("youtube")->AddComponent<YoutubeRequests>();
    }
    void TearDown() override {
        // The quota switch belongs to the server, and the callback test leaves it on, so it has to
        // be cleared before another test runs.
        server().youtubeData().SetQuotaExceeded(false);
        // No log line of the run shows the key.
        for (const auto& line : AllLogText()) EXPECT_EQ(line.find(VideoSourceSettings::YoutubeApiKey), std::string::npos) << line;
        for (const auto& tracked : tracking->requests()) {
            EXPECT_EQ(tracked.find(VideoSourceSettings::YoutubeApiKey), std::string::npos) << tracked;
            // Result pages carry no key at all.
            if (tracked.find("/youtube/results") == std::string::npos) {
                // Data API addresses are tracked with the key's name but an empty value; result
                // pages have no such pair and are skipped.
                EXPECT_TRUE(tracked.ends_with("&key=")) << tracked;
            }
        }
        hosts.reset();
        ApiTest::TearDown();
    }

    // Runs a synchronous operation on a worker task: the list, or the rejection's full text.
    template <typename Work>
    std::pair<Items, std::string> OnWorker(Work work) {
        Items items;
        std::string failure;
        // The work is moved to the other thread, so what it captures has to be copied or outlive
        // the wait below.
        auto promise = AsyncManager::ExecuteOnAnotherThread(std::move(work));
        promise.Then([&items](const Items& got) { items = got; },
                     [&failure](const std::exception_ptr& e) { failure = engine::FullText(e); });
        // A fatal assertion cannot be used in a function that returns a value. The wait also has
        // to come before the return, since both callbacks write to the locals above.
        EXPECT_TRUE(Settle(promise));
        return {items, failure};
    }
    // Limited to one path, so requests to other services do not disturb the counts.
    std::vector<devservices::LoggedRequest> Sent(const std::string& path) const { return SentTo(server(), path); }
    static std::string Param(const devservices::LoggedRequest& request, const std::string& name) {
        return corvalin::testing::Param(request, name);
    }
    // Builds a search reply by joining text. Page({"a"}, "T") gives one item with videoId "a"
    // followed by "nextPageToken":"T", and a null token leaves that pair out, which marks the last
    // page. The ids are not escaped, so they must not hold quotes or backslashes.
    static std::string Page(const std::vector<std::string>& ids, const char* token) {
        std::string items;
        for (const auto& id : ids) {
            items += (items.empty() ? "" : ",") + std::string(R"({"id":{"videoId":")") + id + R"("},"snippet":{"title":"t"}})";
        }
        return std::string(R"({"items":[)") + items + "]" + (token ? std::string(R"(,"nextPageToken":")") + token + "\"" : "") + "}";
    }

    std::optional<corvalin::testing::ScopedVideoHosts> hosts;
    std::shared_ptr<corvalin::testing::SwitchableRemoteConfiguration> remote =
        std::make_shared<corvalin::testing::SwitchableRemoteConfiguration>();
    std::shared_ptr<RecordingTracking> tracking = std::make_shared<RecordingTracking>();
    YoutubeRequests* requests = nullptr;
};

// The count limits the items here, not the pages, so the last request asks for no more than is
// still needed.
TEST_F(YoutubeRequestsTest, PlaylistItemsSyncTakesExactlyCount) {
    struct Case {
        int count;
        std::size_t items;
        std::vector<std::string> maxResults;  // one per request sent
    };
    // For 120 the first request asks for 50, the 70 still missing are capped to 50 again, and the
    // list ends after 80 items. For 0 and -5 nothing is sent and the result is an empty list, not
    // a failure.
    for (const Case& c : {Case{30, 30, {"30"}}, Case{120, 80, {"50", "50"}}, Case{0, 0, {}}, Case{-5, 0, {}}}) {
        SCOPED_TRACE(c.count);
        server().ClearRequests();
        // The count is copied into the lambda because it is read on a worker thread.
        auto [items, failure] = OnWorker([r = requests, count = c.count] { return r->GetVideosForPlaylistSync(PLAYLIST_80, count); });
        EXPECT_EQ(failure, "");
        EXPECT_EQ(items.size(), c.items);
        auto sent = Sent(ITEMS_PATH);
        // Fatal, as the loop reads maxResults at the index of each request.
        ASSERT_EQ(sent.size(), c.maxResults.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(Param(sent[i], "maxResults"), c.maxResults[i]);
            // The first request carries no token, and the second repeats the one the first reply
            // gave.
            EXPECT_EQ(Param(sent[i], "pageToken"), i == 0 ? "(none)" : "CDIQAA");
            EXPECT_EQ(sent[i].Header("Referer").value_or(""), VideoSourceSettings::Referer);
            EXPECT_TRUE(sent[i].Header("Cache-Control").has_value());
        }
        if (!items.empty()) {
            EXPECT_EQ(items.front()->type, "youtube");
        }
    }
    // One request for 30, two for 120 and none for 0 and -5 make three.
    EXPECT_EQ(tracking->requests().size(), 3u) << "every address sent is tracked";
}

TEST_F(YoutubeRequestsTest, KeywordSyncTakesWholePages) {
    // The service leaves the token out, as the search's "fields" asks.
    auto [first, failure] = OnWorker([r = requests] { return r->GetVideosByKeywordSync("cats", 60, 0); });
    EXPECT_EQ(failure, "");
    // Sixty were wanted, but without a token in the reply there is no way to a second page, so the
    // call ends with 50 and no failure.
    EXPECT_EQ(first.size(), 50u);
    ASSERT_EQ(Sent(SEARCH_PATH).size(), 1u);
    EXPECT_EQ(Param(Sent(SEARCH_PATH)[0], "maxResults"), "50");
    // Playlist item requests do send this header, so the two kinds differ on purpose in what they
    // expect.
    EXPECT_FALSE(Sent(SEARCH_PATH)[0].Header("Cache-Control").has_value());

    // A first page with a token: the second page is taken whole.
    std::vector<std::string> pageA, pageB;
    // The comma joins both calls into one loop body, so the two lists grow together.
    for (int i = 0; i < 50; ++i) pageA.push_back("a" + std::to_string(i)), pageB.push_back("b" + std::to_string(i));
    server().ClearRequests();
    // Scripted replies for a path are served in order, and these two serve one request each, so
    // the second request gets pageB.
    server().ScriptReply("GET", SEARCH_PATH, {200, {}, Page(pageA, "CDIQAA"), "application/json", 0, false, 1});
    server().ScriptReply("GET", SEARCH_PATH, {200, {}, Page(pageB, "CGQQAA"), "application/json", 0, false, 1});
    auto [both, failure2] = OnWorker([r = requests] { return r->GetStereo2DVideosByKeywordSync("cats", 60); });
    EXPECT_EQ(failure2, "");
    // After 50 items the 60 are not reached and a second page is fetched. It is kept whole, which
    // gives 100 where the playlist call would have cut the list.
    EXPECT_EQ(both.size(), 100u);
    EXPECT_EQ(both[50]->id, "b0");
    // The second page also names a token, "CGQQAA", but the count is reached by then, so no third
    // request may follow.
    ASSERT_EQ(Sent(SEARCH_PATH).size(), 2u);
    EXPECT_EQ(Param(Sent(SEARCH_PATH)[1], "pageToken"), "CDIQAA");

    server().ClearRequests();
    auto [none, failure3] = OnWorker([r = requests] { return r->GetStereo2DVideosByKeywordSync("cats", 0); });
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(failure3, "");
    EXPECT_TRUE(Sent(SEARCH_PATH).empty()) << "count 0 sends nothing";
}

// Each failure has to come out as a rejection with a telling text and no items, whether the
// service refuses the request or the reply cannot be read.
TEST_F(YoutubeRequestsTest, SyncFailuresReject) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool playlist;
        const char* failure;  // part of the rejection's text
    };
    // The rows go from refusals by the service, through replies that are not JSON or not an
    // object, to replies that are valid JSON but hold the wrong kind of element. The scripted ones
    // are not limited to one use, so the loop clears them after each row.
    const Case cases[] = {
        {"quota", [] { server().youtubeData().SetQuotaExceeded(true); }, true, "quotaExceeded"},
        {"wrong key", [] { VideoSourceSettings::YoutubeApiKey = "not-the-key"; }, false,
         "API key not valid. Please pass a valid API key."},
        {"unknown playlist", [] {}, true, "playlistNotFound"},
        {"not JSON", [] { server().ScriptReply("GET", SEARCH_PATH, {200, {}, "<html>", "text/html"}); }, false,
         "System.FormatException"},
        {"not an object", [] { server().ScriptReply("GET", SEARCH_PATH, {200, {}, "[1]", "application/json"}); },
         false, "Reply is not valid JSON"},
        {"items of another kind",
         [] { server().ScriptReply("GET", SEARCH_PATH, {200, {}, R"({"items":{"a":1}})", "application/json"}); },
         false, "PopulateVideosByKeyword: \"items\" is not an array.\r\n"},
        {"an unreadable playlist item",
         [] { server().ScriptReply("GET", ITEMS_PATH, {200, {}, R"({"items":[{"snippet":{}},7]})", "application/json"}); },
         true, "A playlist item is not an object."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before arrange runs, since one row overwrites the key.
        const std::string key = VideoSourceSettings::YoutubeApiKey;
        c.arrange();
        // Chosen by the row's name, so renaming "unknown playlist" would quietly send the good id
        // instead.
        const std::string playlist = std::string(c.name) == "unknown playlist" ? "PLnothing" : PLAYLIST_80;
        auto [items, failure] = OnWorker([r = requests, playlist, isPlaylist = c.playlist] {
            return isPlaylist ? r->GetVideosForPlaylistSync(playlist, 10) : r->GetStereo2DVideosByKeywordSync("x", 10);
        });
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        // The sync call gives up the whole list, even where an earlier element was an object. The
        // callback form below hands over the items it read first.
        EXPECT_TRUE(items.empty());
        // The checks above are not fatal, so these resets are reached when one fails. The key has
        // to be back before TearDown, which searches the logs for its current value.
        VideoSourceSettings::YoutubeApiKey = key;
        server().youtubeData().SetQuotaExceeded(false);
        server().ClearScriptedReplies();
    }
}

// Runs four requests in turn: a search over two pages, a damaged playlist page, a channel's
// playlists and a refused search.
TEST_F(YoutubeRequestsTest, CallbackChainsDeliverEveryPageOnce) {
    struct Run {
        std::vector<std::string> calls;  // "after:IDS" and "error:TEXT" in order
        int before = 0;
    };
    // Waits for a last call that starts with "after", so it suits chains that end in a list. A
    // request that ends in an error alone would time out here and gets its own wait further down.
    // The extra frames give a second call the chance to show itself.
    auto wait = [&](Run& run) {
        EXPECT_TRUE(TickUntil([&] { return !run.calls.empty() && run.calls.back().starts_with("after"); }));
        Frames(5);
    };
    // Keyword search: a token on the first page, none on the second.
    server().ScriptReply("GET", SEARCH_PATH, {200, {}, Page({"a", "b"}, "CDIQAA"), "application/json", 0, false, 1});
    // Lives until the test ends, because the callbacks write to it by reference.
    Run keyword;
    requests->GetVideosByKeyword(
        "cats", 10, 0, [&] { ++keyword.before; }, [&](const Items& items) { keyword.calls.push_back("after:" + Ids(items)); },
        [&](const std::string& e) { keyword.calls.push_back("error:" + e); });
    wait(keyword);
    ASSERT_EQ(keyword.calls.size(), 1u) << "one call for the whole chain";
    EXPECT_TRUE(keyword.calls[0].starts_with("after:a,b,s")) << keyword.calls[0];
    // The first page gives 2 items, fewer than the 10 wanted, so the next page is added with its
    // full 10. Twelve ids are joined by 11 commas.
    EXPECT_EQ(std::count(keyword.calls[0].begin(), keyword.calls[0].end(), ','), 11) << "2 + 10 items";
    EXPECT_EQ(keyword.before, 1) << "only the first level runs the before-action";
    ASSERT_EQ(Sent(SEARCH_PATH).size(), 2u);
    EXPECT_EQ(Param(Sent(SEARCH_PATH)[1], "pageToken"), "CDIQAA");

    // Playlist items: an unreadable element ends the page with the items before it.
    server().ScriptReply("GET", ITEMS_PATH,
                         {200, {}, R"({"items":[{"snippet":{"resourceId":{"videoId":"p1"}}},"bad",{"snippet":{}}]})",
                          "application/json", 0, false, 1});
    Run playlist;
    requests->GetVideosForPlaylist(
        PLAYLIST_80, 5, nullptr, [&](const Items& items) { playlist.calls.push_back("after:" + Ids(items)); },
        [&](const std::string& e) { playlist.calls.push_back("error:" + e); });
    wait(playlist);
    // The error comes first and the list still follows, so a caller must not take an error as the
    // end of the request.
    ASSERT_EQ(playlist.calls.size(), 2u);
    EXPECT_TRUE(playlist.calls[0].starts_with("error:PopulateVideosByPlaylist: A playlist item is not an object.\r\n"))
        << playlist.calls[0];
    // Reading stops at "bad": p1 before it is kept, and the element after it is not looked at.
    EXPECT_EQ(playlist.calls[1], "after:p1");

    // A channel's playlists: one page.
    Run channel;
    requests->GetPlaylistsForChannel(
        VideoSourceSettings::YoutubeChannel360, 100, nullptr,
        [&](const Items& items) { channel.calls.push_back("after:" + std::to_string(items.size())); },
        [&](const std::string& e) { channel.calls.push_back("error:" + e); });
    wait(channel);
    // A hundred were asked for and the channel has 20, all on one page, so the list arrives in a
    // single call.
    EXPECT_EQ(channel.calls, std::vector<std::string>{"after:20"});

    // A failed request: the error alone.
    server().youtubeData().SetQuotaExceeded(true);
    std::vector<std::string> failed;
    requests->GetVideosByKeyword("cats", 10, 0, nullptr, [&](const Items&) { failed.push_back("after"); },
                                 [&](const std::string& e) { failed.push_back(e); });
    EXPECT_TRUE(TickUntil([&] { return !failed.empty(); }));
    Frames(5);
    // The whole vector is compared, so a list callback before or after the error would fail the
    // test.
    EXPECT_EQ(failed, std::vector<std::string>{"Error occured. The code is 403.\nError message says: Forbidden"});

    bool logged = false;
    // This test does not clear appLogLines, so the line written by the earlier playlist request is
    // still there to be found.
    for (const auto& line : appLogLines) {
        logged = logged || (line.tag == "YoutubeRequests" && line.message.starts_with("get videos by playlist request: "));
    }
    EXPECT_TRUE(logged);
}

// Feeds the three list builders with damaged replies. They may report an error, at most one, but
// must not crash, leave null items or read a token that is not there.
TEST_F(YoutubeRequestsTest, ListBuildersTakeDamagedRepliesWithoutCrashing) {
    std::string fixture = *server().fixtures().Read("youtube-data/search.json");
    // Four hundred nested arrays where an item should be, to test depth and not content.
    std::string deep = R"({"items":[)" + std::string(400, '[') + std::string(400, ']') + "]}";
    std::string flipped = fixture;
    // Flips one bit in every 211th byte from byte 97 on, so the damage is the same on each run. A
    // letter changes case, 'a' (0x61) to 'A' (0x41), while a quote (0x22) becomes the control
    // character 0x02 and can break the JSON.
    for (std::size_t i = 97; i < flipped.size(); i += 211) flipped[i] = static_cast<char>(flipped[i] ^ 0x20);
    // Some are broken as JSON, others parse but have a string, number or array where an object is
    // expected. The last one gives the token as a number, which has to read as no token.
    const std::string texts[] = {
        fixture.substr(0, fixture.size() / 2),  // cut
        flipped,
        deep,
        R"({"items":"x"})",
        R"({"items":[[1],{"id":5,"snippet":{"thumbnails":"t"}},{"id":{"videoId":[]},"snippet":{"title":{}}}]})",
        R"({"items":[{"snippet":{"resourceId":7,"thumbnails":{"high":[1]}}}]})",
        "null",
        "[]",
        R"({"nextPageToken":5})",
    };
    using Builder = void (*)(const engine::JSONNode&, Items*, const BaseRequests::ErrorAction&);
    // The name is also the prefix each builder puts before its error text, which the loop checks.
    const std::pair<const char*, Builder> builders[] = {
        {"PopulatePlaylistsByChannel", &YoutubeRequests::PopulatePlaylistsByChannel},
        {"PopulateVideosByKeyword", &YoutubeRequests::PopulateVideosByKeyword},
        {"PopulateVideosByPlaylist", &YoutubeRequests::PopulateVideosByPlaylist},
    };
    int parsed = 0;
    for (const std::string& text : texts) {
        auto node = engine::JSONNode::TryParse(text);
        if (!node) continue;  // a text that does not parse never reaches a builder
        ++parsed;
        for (const auto& [name, build] : builders) {
            Items items;
            std::vector<std::string> errors;
            // The builder adds to the list it is given and reports through the callback, so both
            // are made anew for each text and builder.
            build(*node, &items, [&errors](const std::string& e) { errors.push_back(e); });
            EXPECT_LE(errors.size(), 1u);
            if (!errors.empty()) {
                EXPECT_TRUE(errors[0].starts_with(std::string(name) + ": ")) << errors[0];
            }
            for (const auto& item : items) EXPECT_TRUE(item != nullptr);
            EXPECT_EQ(YoutubeRequests::NextPageToken(*node), std::nullopt);
        }
    }
    // Nine texts go in. If fewer than six parsed, most of the loop would have been skipped and the
    // test would prove little.
    EXPECT_GE(parsed, 6);
    Items kept;
    std::string missing;
    // A null list has to be reported through the callback and not dereferenced.
    YoutubeRequests::PopulateVideosByKeyword(engine::JSONNode::Parse("{}"), nullptr, [&](const std::string& e) { missing = e; });
    EXPECT_EQ(missing, "PopulateVideosByKeyword: resulting list is null!");
}

}  // namespace

// ---- result pages ----

namespace {

constexpr const char* RESULTS_PATH = "/youtube/results";

// NumberedVideos(3, "e") gives the ids e0, e1, e2 with the titles "Video 0" to "Video 2", so
// expected texts can be written by hand.
std::vector<devservices::YoutubeWebService::Video> NumberedVideos(int count, const std::string& prefix) {
    std::vector<devservices::YoutubeWebService::Video> videos;
    for (int i = 0; i < count; ++i) videos.push_back({prefix + std::to_string(i), "Video " + std::to_string(i)});
    return videos;
}

std::string Titles(const Items& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : "|") + item->title;
    return text;
}

}  // namespace

// Needs no fixture or server, since the page makers and the parsers are called as static functions
// on plain text.
TEST(YoutubeResultPagesTest, ParseVideosReadsBothFormsAndSurvivesDamage) {
    using devservices::YoutubeWebService;
    const std::string embedded = YoutubeWebService::EmbeddedPage(NumberedVideos(3, "e"));
    // The two markers enclose the JSON in an embedded page. The damaged cases put both around bad
    // content, so the parser finds the block and has to cope with what is inside.
    const std::string begin = "window[\"ytInitialData\"] =";
    const std::string end = "window[\"ytInitialPlayerResponse\"]";
    struct Case {
        const char* name;
        std::string page;
        int count;
        // The value ParseVideos returns: true when the page gave videos, false when it gave none,
        // whatever the reason.
        bool gave;
        std::string ids;
        std::string titles;  // empty: not checked
    };
    // Of 25 links the first 10 are taken. Titles are passed on as they stand, with "&amp;" still
    // encoded and invalid UTF-8 bytes unchanged. The cut page loses the 40 characters before the
    // end marker and gets the marker back, which leaves its JSON incomplete. Fifty thousand nested
    // arrays would exhaust the stack of a parser that recurses without a limit, and 8 MB without a
    // marker shows that a long search simply ends.
    const Case cases[] = {
        {"25 links, count 10", YoutubeWebService::LinkPage(NumberedVideos(25, "l")), 10, true,
         "l0,l1,l2,l3,l4,l5,l6,l7,l8,l9", ""},
        {"embedded, 3 videos and a shelf", embedded, 10, true, "e0,e1,e2", "Video 0|Video 1|Video 2"},
        {"neither", "<html><body>No results</body></html>", 10, false, "", ""},
        {"empty", "", 10, false, "", ""},
        {"entities kept", YoutubeWebService::LinkPage({{"amp", "Cats & Dogs"}}), 10, true, "amp", "Cats &amp; Dogs"},
        {"invalid UTF-8", "<a href=\"/watch?v=bad\" class=\"x\">\xff\xfe\xc3</a>", 10, true, "bad", "\xff\xfe\xc3"},
        {"cut inside the block", embedded.substr(0, embedded.find(end) - 40) + end, 10, false, "", ""},
        {"unbalanced braces", begin + " {\"contents\": {{{ ;" + end, 10, false, "", ""},
        {"deep arrays", begin + std::string(50000, '[') + std::string(50000, ']') + ";" + end, 10, false, "", ""},
        {"8 MB without markers", std::string(8 << 20, 'a'), 10, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Items items;
        EXPECT_EQ(YoutubeRequests::ParseVideos(c.page, &items, c.count), c.gave);
        EXPECT_EQ(Ids(items), c.ids);
        if (!c.titles.empty()) {
            EXPECT_EQ(Titles(items), c.titles);
        }
        for (const auto& item : items) {
            EXPECT_EQ(item->type, "youtube");
            // The icon is worked out from the id and is not read from the page.
            EXPECT_EQ(item->icon, VideoSourceSettings::YoutubeImageHost + "vi/" + item->id + "/mqdefault.jpg");
        }
    }
    // Used as a counter: the callback adds a null entry for each error, so the size is the number
    // of errors reported.
    Items none;
    EXPECT_FALSE(YoutubeRequests::PopulateVideosByKeywordNon2D(embedded, nullptr, 10,
                                                               [&](const std::string& e) { none.push_back(nullptr); (void)e; }));
    EXPECT_EQ(none.size(), 1u) << "a missing list is reported";
    // The slash is escaped to %2F, so an id stays a single path segment.
    EXPECT_EQ(YoutubeRequests::PreviewAddress("a/b"), VideoSourceSettings::YoutubeImageHost + "vi/a%2Fb/mqdefault.jpg");
}

// Result pages give no token, so the loop counts pages itself and stops once it has enough items
// or a page brings none.
TEST_F(YoutubeRequestsTest, ResultPageLoopPagesUntilCountOrAnEmptyPage) {
    using devservices::YoutubeWebService;
    struct Case {
        const char* name;
        std::vector<std::string> pages;  // scripted, in order; none: the stand-in's own pages
        int count;
        int type;
        bool safe;
        std::size_t items;              // 0: rejected
        std::vector<std::string> sent;  // "page" of each request
        std::string sp;
    };
    // The first request has no "page" and the next ones send 1, 2 and so on. With 20 videos a
    // page, a count of 30 takes two pages and keeps all 40. A count of 100 gets 80 from four
    // pages, and the fifth request, page 4, comes back empty and ends the loop. An empty page
    // after some items is a normal end, but an empty first page is a rejection.
    const Case cases[] = {
        {"20 links for 20", {YoutubeWebService::LinkPage(NumberedVideos(20, "a"))}, 20, 1, false, 20, {"(none)"},
         "EgI4AQ%3D%3D"},
        {"12, then an empty page",
         {YoutubeWebService::LinkPage(NumberedVideos(12, "b")), YoutubeWebService::LinkPage({})}, 20, 1, false, 12,
         {"(none)", "1"}, "EgI4AQ%3D%3D"},
        {"nothing on page one", {"<html>nothing</html>"}, 20, 2, false, 0, {"(none)"}, "EgJ4AQ%3D%3D"},
        {"stand-in links, 3D safe", {}, 30, 1, true, 40, {"(none)", "1"}, "EgQ4AVgD"},
        {"stand-in embedded, 360, all 80", {}, 100, 2, false, 80, {"(none)", "1", "2", "3", "4"}, "EgJ4AQ%3D%3D"},
        {"stand-in embedded, 180 safe", {}, 10, 3, true, 20, {"(none)"}, "EgRYA3gB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        // Set before the call because the builder reads the switch when it makes an address; the
        // expected "sp" differs with it.
        remote->safeFilter = c.safe;
        for (const auto& page : c.pages) server().ScriptReply("GET", RESULTS_PATH, {200, {}, page, "text/html", 0, false, 1});
        // The row is copied into the lambda, so the worker does not read the loop's variable.
        auto [items, failure] = OnWorker([r = requests, c] { return r->GetStereoNon2DVideosByKeywordSync("cats", c.count, c.type); });
        EXPECT_EQ(items.size(), c.items);
        if (c.items == 0) {
            // "nothing" is in the scripted page itself, so the rejection has to quote the page it
            // could not use.
            EXPECT_NE(failure.find("nothing"), std::string::npos) << failure;
        } else {
            EXPECT_EQ(failure, "");
        }
        auto sent = Sent(RESULTS_PATH);
        ASSERT_EQ(sent.size(), c.sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(Param(sent[i], "page"), c.sent[i]);
            // Must be the same on each page, or later pages would come from a different search.
            EXPECT_EQ(Param(sent[i], "sp"), c.sp);
            EXPECT_EQ(Param(sent[i], "search_query"), "cats");
            EXPECT_EQ(sent[i].Header("Cookie").value_or(""), "PREF=f2=8000000");
            EXPECT_EQ(sent[i].Header("Accept-Language").value_or(""), "en-US,en;q=0.5,ru;q=0.3");
            EXPECT_TRUE(sent[i].Header("User-Agent").value_or("").starts_with("Mozilla/5.0 (Macintosh;"));
        }
    }
    remote->safeFilter = false;
    // A whole page in a rejection would be far too long: it is cut.
    server().ScriptReply("GET", RESULTS_PATH, {200, {}, std::string(50000, 'z'), "text/html", 0, false, 1});
    auto [items, failure] = OnWorker([r = requests] { return r->GetStereoNon2DVideosByKeywordSync("cats", 5, 1); });
    EXPECT_TRUE(items.empty());
    // The page has 50000 characters, so staying below 2048 shows that the quoted text is cut.
    EXPECT_LT(failure.size(), 2048u);
    server().ScriptReply("GET", RESULTS_PATH, {503, {}, "busy", "text/plain", 0, false, 1});
    auto [none, busy] = OnWorker([r = requests] { return r->GetStereoNon2DVideosByKeywordSync("cats", 5, 1); });
    // For a failed status the body of the reply ends up in the rejection too.
    EXPECT_NE(busy.find("busy"), std::string::npos) << busy;
}

// The callback form of the same page loop, chosen by type 1 in GetVideosByKeyword. It has to match
// the synchronous form in items and requests and end in exactly one call.
TEST_F(YoutubeRequestsTest, ResultPageRoutineGivesOneOutcome) {
    struct Case {
        const char* name;
        std::optional<std::string> firstPage;  // none: the stand-in's own pages
        int maxCount;
        std::string outcome;  // "after:N" or "error"
        std::size_t requests;
    };
    // A count of 30 again gives 40 items from two requests, and 100 gives 80 from five, the last
    // of them empty.
    const Case cases[] = {
        {"every page until one is empty", std::nullopt, 100, "after:80", 5},
        {"count reached", std::nullopt, 30, "after:40", 2},
        {"nothing on page one", std::string("<html>nothing</html>"), 10, "error", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        if (c.firstPage) server().ScriptReply("GET", RESULTS_PATH, {200, {}, *c.firstPage, "text/html", 0, false, 1});
        std::vector<std::string> outcomes;
        int before = 0;
        requests->GetVideosByKeyword(
            "cats", c.maxCount, 1, [&] { ++before; },
            [&](const Items& items) { outcomes.push_back("after:" + std::to_string(items.size())); },
            [&](const std::string& e) { outcomes.push_back("error"); EXPECT_NE(e.find("nothing"), std::string::npos) << e; });
        EXPECT_TRUE(TickUntil([&] { return !outcomes.empty(); }));
        // The extra frames would let a second outcome arrive before the size is checked.
        Frames(5);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0], c.outcome);
        EXPECT_EQ(Sent(RESULTS_PATH).size(), c.requests);
        // This differs from the keyword search by token, where the before-action runs once for the
        // whole chain. A caller that counts these calls must know which type it asked for.
        EXPECT_EQ(before, static_cast<int>(c.requests)) << "the before-action runs for each page";
    }
}
