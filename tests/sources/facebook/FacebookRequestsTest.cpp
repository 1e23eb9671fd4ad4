/*
 * These tests cover FacebookRequests at two levels. The reader tests pass page text and JSON
 * straight to the static readers and pin down what they extract, including odd forms and very long
 * lines. The fixture tests then send real requests to the development server and follow the
 * callbacks: a "before" for each request, then one result or one error. Streams are looked for in
 * the video page first, and the graph is asked when the page offers none. Describe turns stream
 * lists into text so that both levels compare them alike.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "devservices/FacebookWebService.h"
#include "engine/kernel/GameObject.h"
#include "sources/facebook/FacebookRequests.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"

using namespace corvalin;
using Streams = FacebookRequests::Streams;

namespace {

// Gives "quality address" pairs joined by commas. The space is written even when a part is
// missing, so a stream with neither shows as " " and a second such stream as ", ".
std::string Describe(const Streams& streams) {
    std::string text;
    for (const auto& s : streams) text += (text.empty() ? "" : ",") + s->Quality() + " " + s->Url();
    return text;
}

Streams ReadPage(const std::string& page) {
    Streams streams;
    FacebookRequests::ReadVideoPage(page, &streams);
    return streams;
}

// The search text holds four ids. Two share a line, one has a title between id and rank, and the
// last has no rank and must give no item.
TEST(FacebookReadersTest, SearchAndVideoPages) {
    const auto items = FacebookRequests::ReadSearchPage(
        "<div>&quot;id&quot;:11,&quot;rank&quot;:1 x &quot;id&quot;:22,&quot;rank&quot;:2</div>\n"
        "<p>&quot;id&quot;:33,&quot;title&quot;:&quot;t&quot;,&quot;rank&quot;:3 &quot;id&quot;:44 no rank</p>");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->schemeId(), "facebook:11");
    EXPECT_EQ(items[1]->schemeId(), "facebook:22");
    EXPECT_EQ(items[2]->id, "33,&quot;title&quot;") << "the lazy match keeps what lies between, as the page has it";
    // The title is a fixed word and not something read from the page; the served search page below
    // gives the same one.
    EXPECT_EQ(items[0]->title, "test");
    EXPECT_TRUE(items[0]->icon.empty());

    struct Case {
        const char* name;
        std::string page;
        const char* streams;
    };
    // In the first row the address in the BaseURL tag is ignored, because the quality classes have
    // already given streams. In the second, "1080p" loses its p. The file address shows that the
    // reader hands on what it finds without judging it; the bridge test expects such a stream to
    // be dropped later.
    const Case cases[] = {
        {"quality classes in the object's order",
         R"(<script>x = {FBQualityClass: {"sd":"https://h/360.mp4","hd":"https://h/720.mp4"}, fallbackUriList: [], m: "\x3CBaseURL>https://h/720.mp4\x3C/BaseURL>"}</script>)",
         "sd https://h/360.mp4,hd https://h/720.mp4"},
        {"fallback lists, &amp; read as &",
         R"(fallbackUriList:{\x3CRepresentation FBQualityLabel="1080p">\x3CBaseURL>https://h/v.mp4?a=1&amp;b=2\x3C/BaseURL>}, )"
         R"(fallbackUriList:{FBQualityLabel="360p">\x3CBaseURL>https://h/s.mp4\x3C/BaseURL>})",
         "1080 https://h/v.mp4?a=1&b=2,360 https://h/s.mp4"},
        {"a quality class that is not an object falls back",
         R"(FBQualityClass: "hd" \x3C/BaseURL> fallbackUriList:{FBQualityLabel="720p">\x3CBaseURL>https://h/7.mp4\x3C/BaseURL>})",
         "720 https://h/7.mp4"},
        {"an unclosed object gives nothing there", R"(FBQualityClass: {"hd":"https://h/1.mp4" \x3C/BaseURL>)", ""},
        {"addresses as read", R"(fallbackUriList:{\x3CBaseURL>file:///etc/passwd\x3C/BaseURL>} fallbackUriList:{})",
         " file:///etc/passwd, "},
        {"a line break ends a match", "fallbackUriList:{\\x3CBaseURL>https://h/a\n.mp4\\x3C/BaseURL>}", ""},
        {"neither form", "<html><body>nothing</body></html>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ReadPage(c.page)), c.streams) << c.name;

    // Both replies go into the same list, so the reader has to append to it and not replace what
    // is there.
    Streams graph;
    FacebookRequests::ReadGraphReply(engine::JSONNode::Parse(R"({"source": "https://h/g.mp4", "id": "1"})"), &graph);
    FacebookRequests::ReadGraphReply(engine::JSONNode::Parse(R"({"id": "1"})"), &graph);
    EXPECT_EQ(Describe(graph), "Standart https://h/g.mp4,Standart ") << "no source: one stream without an address";
}

// The pages are built so that many places begin a match and none completes it, which is the costly
// case for a lazy pattern.
TEST(FacebookReadersTest, HostilePagesReadQuickly) {
    // One line of 1 MB full of ids without a rank: the lazy search is bounded and finds nothing.
    std::string page;
    while (page.size() < 1000000) page += "&quot;id&quot;:1234567,";
    // The words are all here, but the backslash before x3C and the closing tag are not, so no
    // address can be taken from it.
    std::string pageTwo;
    while (pageTwo.size() < 1000000) pageTwo += "fallbackUriList:{FBQualityClass x3CBaseURL>";
    // A steady clock, since a change of the system time must not affect the measurement.
    const auto start = std::chrono::steady_clock::now();
    // The repeated piece is 23 characters, so the page has about 43,000 ids. If each search ran on
    // to the end of the line, that would be some 20 billion steps, far beyond the time allowed
    // below.
    EXPECT_TRUE(FacebookRequests::ReadSearchPage(page).empty());
    EXPECT_TRUE(ReadPage(pageTwo).empty());
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(took.count(), 1000) << "slack for the sanitizer builds; a plain build takes a few milliseconds";
}

class FacebookRequestsTest : public corvalin::testing::ApiTest {
protected:
    // The host setting uses the server's address and so waits for the base SetUp; the component is
    // created after everything it may need is in place.
    void SetUp() override {
        ApiTest::SetUp();
        hosts.emplace(server().baseUrl() + "/");
        AsyncManager::Create();
        requests = engine::GameObject::Create("facebook")->AddComponent<FacebookRequests>();
    }
    // The token travels in requests made by these tests, also in failing ones, and must not turn
    // up in any log text.
    void TearDown() override {
        for (const auto& line : AllLogText()) {
            EXPECT_EQ(line.find(devservices::FacebookGraphService::TEST_TOKEN), std::string::npos) << line;
        }
        hosts.reset();
        ApiTest::TearDown();
    }

    // The calls are kept in the order they arrive, so a test can check the sequence as well as the
    // result.
    struct Outcome {
        std::vector<std::string> calls;
        Streams streams;
        bool done = false;
    };
    // Runs one request to its end and returns a copy of what happened. The callbacks share
    // ownership of the outcome, so one that arrives after this method has returned still writes to
    // a living object. The three extra frames let a surplus callback show up in the list.
    Outcome Streams_(const std::string& videoId, const std::string& owner, const std::string& token) {
        auto outcome = std::make_shared<Outcome>();
        requests->GetStreams(
            videoId, owner, token, [outcome] { outcome->calls.push_back("before"); },
            [outcome](const Streams& streams) {
                outcome->calls.push_back("after " + std::to_string(streams.size()));
                outcome->streams = streams;
                outcome->done = true;
            },
            [outcome](const std::string& error) {
                outcome->calls.push_back("error: " + error);
                outcome->done = true;
            });
        // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(TickUntil([&] { return outcome->done; }));
        Frames(3);
        return *outcome;
    }
    // Keeps the order in which the server received the requests, and matches by the start of the
    // path.
    std::vector<devservices::LoggedRequest> Sent(const std::string& prefix) const {
        std::vector<devservices::LoggedRequest> sent;
        for (const auto& request : server().requests()) {
            if (request.path.starts_with(prefix)) sent.push_back(request);
        }
        return sent;
    }

    std::optional<corvalin::testing::ScopedVideoHosts> hosts;
    FacebookRequests* requests = nullptr;
    const std::string owner = "20531316728";
    const std::string token = devservices::FacebookGraphService::TEST_TOKEN;
};

TEST_F(FacebookRequestsTest, SearchPage) {
    // The space in the keywords becomes %20, and "m2w" is a parameter without a value. The same
    // target is checked again below as the server received it.
    EXPECT_EQ(requests->urlBuilder()->BuildGetVideosRequest("cats dogs"),
              server().baseUrl() + "/facebook/search/videos/?m2w&q=cats%20dogs");
    // An optional, so that waiting can tell "no answer yet" from an answer with no items.
    std::optional<FacebookRequests::Items> items;
    int before = 0;
    requests->GetVideos(
        "cats dogs", [&before] { ++before; }, [&items](const FacebookRequests::Items& got) { items = got; },
        [](const std::string& error) { ADD_FAILURE() << error; });
    ASSERT_TRUE(TickUntil([&] { return items.has_value(); }));
    EXPECT_EQ(before, 1);
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0]->schemeId(), "facebook:10150001");
    EXPECT_EQ((*items)[1]->schemeId(), "facebook:10150002");
    EXPECT_EQ((*items)[2]->schemeId(), "facebook:10150003");
    for (const auto& item : *items) EXPECT_EQ(item->title, "test");
    auto sent = Sent("/facebook/search/videos");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "/facebook/search/videos/?m2w&q=cats%20dogs");
    EXPECT_EQ(sent[0].Header("User-Agent").value_or(""),
              "Mozilla/5.0 Windows NT 6.1 AppleWebKit/537.36 KHTML, like Gecko Chrome/41.0.2228.0 Safari/537.36")
        << "the routine form takes the parentheses out of header values";
}

// Each row gives the exact sequence of callbacks, from which one can read how far the request got.
TEST_F(FacebookRequestsTest, StreamsFromThePageOrTheGraph) {
    struct Case {
        const char* name;
        std::string videoId;
        std::string owner;
        std::string token;
        std::vector<std::string> calls;  // "error: ..." compared by its start
        std::string streams;
        std::size_t graphRequests;
    };
    // The server's address is known just at run time, so the expected addresses are put together
    // here.
    const std::string clips = server().videoBaseUrl() + "clips/";
    // A second "before" marks the step from the page to the graph. Without a token the page is
    // still asked, and the error comes in place of that second step, so the graph gets 0 requests.
    // Without an owner the error comes before any "before". An unknown video ends at the page's
    // 404 and does not go on to the graph. "Reversed" is against the order in the page, which the
    // readers themselves keep.
    const Case cases[] = {
        {"quality classes, reversed, no graph request", "10150001", owner, token, {"before", "after 2"},
         "sd " + clips + "clip.mp4,hd " + clips + "hls720/index.m3u8", 0},
        {"fallback lists, reversed", "10150002", owner, token, {"before", "after 2"},
         "360 " + clips + "clip.mp4,1080 " + clips + "long720.mp4?efg=1&oh=2", 0},
        {"neither form: the graph's one stream", "10150003", owner, token, {"before", "before", "after 1"},
         "Standart " + clips + "clip.mp4", 1},
        {"a wrong token", "10150003", owner, "wrong", {"before", "before", "error: Error occured. The code is 400."}, "", 1},
        {"no token", "10150003", owner, "", {"before", "error: token must not be empty or null!"}, "", 0},
        {"an unknown video", "999", owner, token, {"before", "error: Error occured. The code is 404."}, "", 0},
        {"no owner", "10150001", "", token, {"error: userId must not be empty or null!"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        Outcome outcome = Streams_(c.videoId, c.owner, c.token);
        // The sizes must agree before the loop, which indexes both lists with one counter.
        ASSERT_EQ(outcome.calls.size(), c.calls.size());
        // Compared by the start, because an error text may go on after the part given in the
        // table.
        for (std::size_t i = 0; i < c.calls.size(); ++i) EXPECT_TRUE(outcome.calls[i].starts_with(c.calls[i])) << outcome.calls[i];
        EXPECT_EQ(Describe(outcome.streams), c.streams);
        EXPECT_EQ(Sent("/facebook-graph/").size(), c.graphRequests);
    }
    // The log is cleared at the start of each case, so it holds just what the last one sent, and
    // that one was refused for its missing owner.
    auto graph = Sent("/facebook-graph/");
    ASSERT_TRUE(graph.empty());  // the last case asked nothing
}

}  // namespace
