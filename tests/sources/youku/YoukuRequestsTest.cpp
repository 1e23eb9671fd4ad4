/*
 * Checks the Youku request code at three levels: addresses compared with exact strings, reply
 * readers fed with literal JSON, and whole requests run against a test server. A reader adds to a
 * list the caller owns and reports faults through a callback, so the items read before a fault
 * survive it. A whole request passes this on as a before-action, then an error action, an
 * after-action or both. Hosts, client id and ckey are global settings, so the fixtures that change
 * them put them back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/util/NumericExtension.h"
#include "devservices/YoukuOpenApiService.h"
#include "engine/kernel/GameObject.h"
#include "sources/youku/YoukuRequests.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/sources/common/SentRequests.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"

using namespace corvalin;
using corvalin::testing::SentTo;
using engine::JSONNode;
using Items = YoukuRequests::Items;

namespace {

// Joins the ids with commas, so one comparison checks the content, the order and the number of
// items. An empty list gives an empty text, and there is no comma at either end.
std::string Ids(const Items& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item->id;
    return text;
}

std::string Titles(const Items& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item->title;
    return text;
}

// Sends the hosts to a short fixed address, so that whole addresses can be written out as expected
// values. The saved ckey is read when the fixture is constructed, before a test can overwrite the
// setting.
class YoukuUrlBuilderTest : public corvalin::testing::EngineTest {
protected:
    void TearDown() override {
        // Restored here and not at the end of the test, because a failing ASSERT leaves the test
        // body early while TearDown still runs.
        VideoSourceSettings::YoukuCkey = ckey;
        EngineTest::TearDown();
    }
    corvalin::testing::ScopedVideoHosts hosts{"https://h/"};
    const std::string ckey = VideoSourceSettings::YoukuCkey;
    const std::string client = "client_id=" + VideoSourceSettings::YoukuClientId;
};

TEST_F(YoukuUrlBuilderTest, ListAddresses) {
    auto builder = YoukuRequestUrlBuilder::defaultInstance();
    // Both calls must give the same builder: the default one is shared, not made anew for each
    // caller.
    EXPECT_EQ(builder, YoukuRequestUrlBuilder::defaultInstance());
    const std::string base = "https://h/youku-api/v2/";
    // Types 2, 3 and 4 put 全景视频 in front of the keyword. Each of its four characters is three
    // bytes in UTF-8, which gives the twelve escapes before "cats". Types 0 and 1 send the keyword
    // as it is.
    const std::string panoramic = "keyword=%E5%85%A8%E6%99%AF%E8%A7%86%E9%A2%91cats&count=20";
    struct Case {
        std::string address;
        std::string expected;
    };
    // The row with "a&count=1" shows why values are encoded: left raw, the keyword would add a
    // second count parameter to the address. A space in the user id becomes %20, not a plus sign.
    const Case cases[] = {
        {builder->BuildGetVideosByKeywordRequest("cats", 20, 0),
         base + "searches/video/by_keyword.json?" + client + "&keyword=cats&count=20"},
        {builder->BuildGetVideosByKeywordRequest("cats", 20, 1),
         base + "searches/video/by_keyword.json?" + client + "&keyword=cats&count=20"},
        {builder->BuildGetVideosByKeywordRequest("cats", 20, 2), base + "searches/video/by_keyword.json?" + client + "&" + panoramic},
        {builder->BuildGetVideosByKeywordRequest("cats", 20, 3), base + "searches/video/by_keyword.json?" + client + "&" + panoramic},
        {builder->BuildGetVideosByKeywordRequest("cats", 20, 4), base + "searches/video/by_keyword.json?" + client + "&" + panoramic},
        {builder->BuildGetVideosByKeywordRequest("a&count=1", 5, 0),
         base + "searches/video/by_keyword.json?" + client + "&keyword=a%26count%3D1&count=5"},
        {builder->BuildGetTrendingRequest(), base + "searches/video/by_tag.json?" + client + "&tag=3D&count=100"},
        {builder->BuildGetPlaylistsForUserRequest("user 1", 30), base + "playlists/by_user.json?" + client + "&user_id=user%201&count=30"},
        {builder->BuildGetVideosByPlaylistIdRequest("30000001", 7), base + "playlists/videos.json?" + client + "&playlist_id=30000001&count=7"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.address, c.expected);
}

TEST_F(YoukuUrlBuilderTest, StreamAddresses) {
    // This value contains "/" and "+", which must reach the address as %2F and %2B. The check
    // below compares its beginning, far enough to include both.
    VideoSourceSettings::YoukuCkey = "DIl58SLFxFNndSV1GFNnMQVYkx1PP5tKe1siZu/86PR1u/Wh1Ptd+WOZsHHWxysSfAOhNJpdVWsdVJNsfJ8Sxd8WKVvNfAS8aS8fAOzYARzPyPc3JvtnPHjTdKfESTdnuTW6ZPvk2pNDh4uFzotgdMEFkzQ5wZVXl2Pf1/Y6hLK0OnCNxBj3+nb0v72gZ6b0td+WOZsHHWxysSo/0y9D2K42SaB8Y/+aD2K42SaB8Y/+ahU+WOZsHcrxysooUeND";
    // Made with a null error callback, so the unreadable stream further down must be handled
    // without one; the test looks for that error in the log.
    auto builder = YoukuRequestUrlBuilder::WithOnErrorCallback(nullptr);
    // The addresses carry the current time, which cannot be written down as an expected value. It
    // is instead required to lie between two readings of the clock.
    const std::int64_t before = TimeUtils::CurrentTimeMillis();
    const std::string info = builder->BuildGetVideoInfoRequest("XMTYz==", "u+1", false);
    const std::string fallBack = builder->BuildGetVideoInfoRequest("XMTYz==", "u+1", true);
    const std::int64_t after = TimeUtils::CurrentTimeMillis();
    // The last argument of the call selects the ccode: false gives 0508 and true gives 0501.
    EXPECT_TRUE(info.starts_with("https://h/youku-ups/ups/get.json?ccode=0508&ckey=DIl58SLFxFNndSV1GFNnMQVYkx1PP5tKe1siZu%2F86PR1u%2FWh1Ptd%2BWOZ"))
        << info;
    EXPECT_TRUE(fallBack.starts_with("https://h/youku-ups/ups/get.json?ccode=0501&ckey=")) << fallBack;
    const std::size_t ts = info.find("&client_ts=");
    ASSERT_NE(ts, std::string::npos);
    // The time stamp is cut out of the address itself and put back into the expected text, so
    // everything from client_ip to the end is still compared exactly. "u+1" becomes u%2B1 and the
    // two "=" of the video id become %3D%3D.
    EXPECT_EQ(info.substr(info.find("&client_ip=")), "&client_ip=" + VideoSourceSettings::YoukuClientIp +
                                                        "&utid=u%2B1" + info.substr(ts, info.find("&vid=") - ts) +
                                                        "&vid=XMTYz%3D%3D");
    // 11 is the length of "&client_ts=". stoll stops at the first character that is not a digit,
    // here the "&" before vid.
    const std::int64_t clientTs = std::stoll(info.substr(ts + 11));
    EXPECT_GE(clientTs, before);
    EXPECT_LE(clientTs, after);

    // The "ep" of these inputs under the default encoder key "c0ffee00", worked out by a separate
    // RC4: bytes above 127 read as "?", then percent-encoded once (an "&" among them).
    JSONNode stream = JSONNode::Parse(R"({"stream_type": "mp4hd2", "segs": [{"fileId": "0300010000"}, {"fileId": "0300010001"}]})");
    // 3232235777 is larger than a signed 32-bit integer can hold, so the address number has to
    // stay 64 bits wide on its way to "oip".
    const std::string legacy = builder->BuildPlaylistUrl("XMvid", "4461234567891", "2345", 3232235777LL, stream);
    const std::string expected =
        "https://h/youku-pl/playlist/m3u8?ctype=12&ev=1&keyframe=0"
        "&ep=%3F%3F%2F%3F%20%3F%08%11%5C%3F%3Fp%3FX%3F%3F%26%3F%24%40%3F%25%14ams%3F68"
        "&oip=3232235777&sid=4461234567891&token=2345&vid=XMvid&type=hd2&ts=";
    ASSERT_TRUE(legacy.starts_with(expected)) << legacy;
    // "ts" comes last, so what follows the expected beginning is the number alone. A parameter
    // added after it would need a new way to cut it out.
    const std::int64_t fileTime = std::stoll(legacy.substr(expected.size()));
    EXPECT_GE(fileTime, YoukuRequestUrlBuilder::ToFileTime(before));
    EXPECT_LE(fileTime, YoukuRequestUrlBuilder::ToFileTime(TimeUtils::CurrentTimeMillis()));
    // File times count steps of 100 ns from the start of 1601. The Unix epoch lies 11644473600
    // seconds later, and times 10,000,000 steps a second that is the number expected here.
    EXPECT_EQ(YoukuRequestUrlBuilder::ToFileTime(0), 116444736000000000LL);
    // The three parts are joined with "_" before encoding. An empty part keeps both of its
    // separators, so "a", "" and "b" give "a__b".
    EXPECT_EQ(YoukuRequestUrlBuilder::EpValue("a", "", "b"), YoukuRequestUrlBuilder::rc4Encoder().Encode("a__b"));

    // A stream that cannot be read: logged, both values empty, the address still made.
    std::vector<std::string> logged;
    // The listener holds a reference to the local `logged`, so it has to be removed before that
    // vector goes out of scope.
    AppLog::SetListener([&logged](AppLogLevel, const std::string& tag, const std::string& message) {
        logged.push_back(tag + ": " + message);
    });
    const std::string unread = builder->BuildPlaylistUrl("v", "s", "t", 1, JSONNode::Parse(R"({"stream_type": "mp4hd"})"));
    AppLog::SetListener(nullptr);
    EXPECT_NE(unread.find("&type=&ts="), std::string::npos) << unread;
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].starts_with("YoukuRequestUrlBuilder: Error: The stream has no \"segs\". \n ")) << logged[0];
    // One segment without a fileId is enough for the stream to count as readable. The type is
    // renamed as well: "mp4hd" goes out as "mp4", just as "mp4hd2" went out as "hd2" above.
    const std::string renamed =
        builder->BuildPlaylistUrl("v", "s", "t", 1, JSONNode::Parse(R"({"stream_type": "mp4hd", "segs": [{}]})"));
    EXPECT_NE(renamed.find("&type=mp4&"), std::string::npos) << renamed;
}

// What one reader call leaves behind. Items and errors are kept side by side because a damaged
// reply can produce both.
struct ReaderRun {
    Items items;
    std::vector<std::string> errors;
};

// Runs a reader on a literal reply with a fresh list. The error callback refers to the local
// `run`, so a reader must be finished with it when it returns. Readers that need a further
// argument are wrapped in a lambda that fits this three-argument call.
template <typename Read>
ReaderRun ReadReply(const char* reply, Read read) {
    ReaderRun run;
    read(JSONNode::Parse(reply), &run.items, [&run](const std::string& error) { run.errors.push_back(error); });
    return run;
}

TEST(YoukuReadersTest, KeptWhenRules) {
    using R = YoukuRequests;
    auto keyword = [](const JSONNode& d, Items* l, const R::ErrorAction& e) { R::PopulateVideoListByKeyword(d, l, e); };
    auto playlists = [](int type) {
        return [type](const JSONNode& d, Items* l, const R::ErrorAction& e) { R::PopulatePlaylists(d, type, l, e); };
    };
    // The same five videos go through three readers. The keyword reader drops those whose
    // is_panorama is 0, null or absent and keeps 1 and 2; the other two keep all five.
    const char* videos = R"({"videos": [
        {"id": "a", "title": "A", "is_panorama": 0, "duration": "1"},
        {"id": "b", "title": "B", "is_panorama": null, "duration": "1"},
        {"id": "c", "title": "C", "duration": "1"},
        {"id": "d", "title": "D", "is_panorama": 1, "duration": "172.53"},
        {"id": "e", "title": "E", "is_panorama": 2, "duration": "1"}]})";
    ReaderRun byKeyword = ReadReply(videos, keyword);
    EXPECT_EQ(Ids(byKeyword.items), "d,e");
    EXPECT_TRUE(byKeyword.errors.empty());
    ASSERT_EQ(byKeyword.items.size(), 2u);
    EXPECT_TRUE(byKeyword.items[0]->isPanoramic);
    EXPECT_FALSE(byKeyword.items[1]->isPanoramic) << "2 is kept but not panoramic";
    // The duration arrives as text in seconds and is stored in milliseconds, with the fraction
    // dropped first: "172.53" becomes 172, then 172000.
    EXPECT_EQ(byKeyword.items[0]->duration, 172000);
    EXPECT_EQ(byKeyword.items[0]->type, "youku");
    EXPECT_EQ(Ids(ReadReply(videos, R::PopulateVideoListSimple).items), "a,b,c,d,e");
    EXPECT_EQ(Ids(ReadReply(videos, R::PopulateVideoList).items), "a,b,c,d,e");

    const char* lists = R"({"playlists": [{"id": "1", "name": "3D Movies"}, {"id": "2", "name": "3d nature"},
        {"id": "3", "name": "360 Travel"}, {"id": "4", "name": "180 Stage"}, {"id": "5", "name": "270 x"}, {"id": "6", "name": "Cats"}]})";
    struct Case {
        int type;
        const char* titles;
    };
    // The type selects playlists by the mark in their name, and "3D" matches in either case. Types
    // 0 and 5 select nothing, and "Cats" carries no mark, so no type in this table returns it.
    for (const Case& c : {Case{1, "3D Movies,3d nature"}, Case{2, "360 Travel"}, Case{3, "180 Stage"}, Case{4, "270 x"},
                          Case{0, ""}, Case{5, ""}}) {
        EXPECT_EQ(Titles(ReadReply(lists, playlists(c.type)).items), c.titles) << c.type;
    }

    // Trending replies use other names: the array is "data", picUrl fills the icon and playAmount
    // the view count.
    ReaderRun trending = ReadReply(R"({"data": [{"id": "t", "picUrl": "p", "totalTime": "61.5", "playAmount": 9}]})",
                             R::PopulateTrendingList);
    ASSERT_EQ(trending.items.size(), 1u);
    EXPECT_EQ(trending.items[0]->icon, "p");
    EXPECT_EQ(trending.items[0]->viewCount, 9);
}

TEST(YoukuReadersTest, UnreadableRepliesKeepTheItemsBefore) {
    using R = YoukuRequests;
    struct Case {
        const char* name;
        const char* reply;
        const char* ids;
        const char* error;  // the start of the one error text, or "" for none
    };
    // Reading stops at the first element that is not an object, so "a" stays and "c" is never
    // reached. An absent array simply means no items, while one of the wrong kind is an error. A
    // duration that cannot be read costs neither the item nor an error.
    const Case cases[] = {
        {"an element that is not an object", R"({"videos": [{"id": "a"}, 7, {"id": "c"}]})", "a",
         "An element of \"videos\" is not an object.\r\nSystem.FormatException: "},
        {"an array of another kind", R"({"videos": {"id": "a"}})", "", "\"videos\" is not an array.\r\n"},
        {"a reply that is not an object", R"([1, 2])", "", "The reply is not an object.\r\n"},
        {"no array", R"({"total": 0})", "", ""},
        {"a damaged duration", R"({"videos": [{"id": "a", "duration": "abc"}]})", "a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderRun run = ReadReply(c.reply, R::PopulateVideoList);
        EXPECT_EQ(Ids(run.items), c.ids);
        // An empty expected text means no error at all. Otherwise the beginning is compared,
        // because the rest carries details of the exception.
        if (*c.error) {
            ASSERT_EQ(run.errors.size(), 1u);
            EXPECT_TRUE(run.errors[0].starts_with(c.error)) << run.errors[0];
        } else {
            EXPECT_TRUE(run.errors.empty());
        }
    }
    std::vector<std::string> errors;
    auto keep = [&errors](const std::string& e) { errors.push_back(e); };
    // With a real list, "{}" is read without an error, as the "no array" row shows, so the message
    // here comes from the null list. The keyword reader reports under the same name as the plain
    // one, which is why that text is expected twice.
    R::PopulateVideoList(JSONNode::Parse("{}"), nullptr, keep);
    R::PopulateVideoListByKeyword(JSONNode::Parse("{}"), nullptr, keep);
    R::PopulatePlaylists(JSONNode::Parse("{}"), 1, nullptr, keep);
    R::PopulateTrendingList(JSONNode::Parse("{}"), nullptr, keep);
    R::PopulateStreamList(JSONNode::Parse("{}"), "v", nullptr, keep);
    EXPECT_EQ(errors, (std::vector<std::string>{"PopulateVideoList: resulting list is null!",
                                                "PopulateVideoList: resulting list is null!",
                                                "PopulatePlaylists: resulting list is null!",
                                                "PopulateTrendingList: resulting list is null!",
                                                "PopulateStreamList: resulting list is null!"}));
}

TEST(YoukuReadersTest, StreamList) {
    // Writes each stream as its address and quality, so one text also proves the order. In the
    // first reply two of five entries have no usable address and one repeats 720p, which leaves
    // two, the smaller first. Without an `errors` vector, reported errors are dropped.
    auto read = [](const char* reply, std::vector<std::string>* errors = nullptr) {
        YoukuRequests::Streams streams;
        YoukuRequests::PopulateStreamList(JSONNode::Parse(reply), "v", &streams, [errors](const std::string& e) {
            if (errors) errors->push_back(e);
        });
        std::string text;
        for (const auto& s : streams) text += (text.empty() ? "" : ",") + s->Url() + " " + s->Quality();
        return text;
    };
    // "stream" empty: "data"."stream"; quotes taken out; the first 720p kept; sorted by size.
    EXPECT_EQ(read(R"({"stream": [], "data": {"stream": [
        {"m3u8_url": "\"https://a/720-1.m3u8\"", "width": 1280, "height": 720},
        {"m3u8_url": "https://a/720-2.m3u8", "width": 1280, "height": 720},
        {"m3u8_url": "", "width": 1920, "height": 1080},
        {"width": 1920, "height": 1080},
        {"m3u8_url": "https://a/360.m3u8", "width": 640, "height": 360}]}})"),
              "https://a/360.m3u8 360p,https://a/720-1.m3u8 720p");
    // A filled "stream" at the top level is used directly, with no "data" needed.
    EXPECT_EQ(read(R"({"stream": [{"m3u8_url": "https://b/1.m3u8", "width": 854, "height": 480}]})"),
              "https://b/1.m3u8 480p");
    std::vector<std::string> errors;
    // An object in place of the array is reported, unlike the empty array above, which is accepted
    // silently.
    EXPECT_EQ(read(R"({"stream": {"a": 1}})", &errors), "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("\"stream\" is not an array.\r\n")) << errors[0];
}

// ---- requests against the stand-in open API ----

class YoukuRequestsTest : public corvalin::testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // The server's address is available after the base SetUp. The hosts are redirected before
        // the component is created, so none of its requests can go to the configured hosts.
        hosts.emplace(server().baseUrl() + "/");
        AsyncManager::Create();
        requests = engine::GameObject::Create("youku")->AddComponent<YoukuRequests>();
    }
    void TearDown() override {
        // A test may change the client id and then leave early on a failed ASSERT, so the saved
        // value is written back here in any case.
        VideoSourceSettings::YoukuClientId = clientId;
        hosts.reset();
        ApiTest::TearDown();
    }

    // The calls are kept in one list, in the order they arrive, because the order of before, error
    // and after is part of what is tested.
    struct Outcome {
        std::vector<std::string> calls;  // "before", "error: ...", "after N"
        Items items;
        bool done = false;
    };
    // Runs one operation to its end: its after-action, or its error action when no after-action follows.
    template <typename Start>
    Outcome RunRequest(Start start) {
        // The callbacks share ownership of the outcome. If the wait below gives up and a reply
        // arrives later, they still write to a live object and not to a finished stack frame.
        auto outcome = std::make_shared<Outcome>();
        start([outcome] { outcome->calls.push_back("before"); },
              [outcome](const Items& items) {
                  outcome->calls.push_back("after " + std::to_string(items.size()));
                  outcome->items = items;
                  outcome->done = true;
              },
              [outcome](const std::string& error) {
                  outcome->calls.push_back("error: " + error);
                  // An error ends the wait too, since no after-action may follow. When one does
                  // follow, as after a partial read, it is recorded as well, at the latest during
                  // the extra frames below.
                  outcome->done = true;
              });
        EXPECT_TRUE(TickUntil([&] { return outcome->done; }));
        Frames(3);  // nothing more comes
        return *outcome;
    }
    std::vector<devservices::LoggedRequest> Sent(const std::string& path) const { return SentTo(server(), path); }
    static std::string Param(const devservices::LoggedRequest& request, const std::string& name) {
        return corvalin::testing::Param(request, name);
    }

    // Optional, because the redirect needs the server's address, which is not yet at hand when the
    // fixture is constructed, and has to end before the base TearDown.
    std::optional<corvalin::testing::ScopedVideoHosts> hosts;
    const std::string clientId = VideoSourceSettings::YoukuClientId;
    YoukuRequests* requests = nullptr;
};

TEST_F(YoukuRequestsTest, ListsFromTheOpenApi) {
    Outcome panoramic = RunRequest([this](auto before, auto after, auto error) {
        requests->GetVideosByKeyword("cats", 10, 2, before, after, error);
    });
    EXPECT_EQ(panoramic.calls, (std::vector<std::string>{"before", "after 3"}));
    EXPECT_EQ(Titles(panoramic.items), "360 Cats on the roof,Cats over the river 360,Sky dome cats");
    auto sent = Sent("/youku-api/v2/searches/video/by_keyword.json");
    // Checked before the next search, which goes to the same path and would raise the number to
    // two.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Param(sent[0], "keyword"), "全景视频cats") << "the stand-in decodes the keyword";
    EXPECT_EQ(Param(sent[0], "count"), "10");

    Outcome counted = RunRequest([this](auto before, auto after, auto error) {
        requests->GetVideosByKeyword("cats", 1, 0, before, after, error);
    });
    EXPECT_EQ(Titles(counted.items), "360 Cats on the roof") << "count is honoured";

    // Cleared so that the first line found afterwards belongs to the trending request.
    appLogLines.clear();
    Outcome trending = RunRequest([this](auto before, auto after, auto error) {
        requests->GetTrendingVideos(before, after, error);
    });
    EXPECT_EQ(Titles(trending.items), "3D Cats and dogs,3D Mountain flight,Lanterns at night");
    ASSERT_FALSE(appLogLines.empty());
    EXPECT_EQ(appLogLines[0].tag, "YoukuRequests");
    EXPECT_EQ(appLogLines[0].message, "Getting trending videos");
    EXPECT_EQ(appLogLines[0].level, AppLogLevel::Debug);

    // The address for this list carries the user and the count but no type, so the choice of 3D
    // playlists is made on the reply.
    Outcome playlists = RunRequest([this](auto before, auto after, auto error) {
        requests->GetPlaylistsForUser(VideoSourceSettings::YoukuUserId, 30, 1, before, after, error);
    });
    EXPECT_EQ(Titles(playlists.items), "3D Movies,3d nature");
    EXPECT_EQ(Ids(playlists.items), "30000001,30000002");

    // With a count of 2, two videos come back, and their ids keep the trailing "==" unchanged.
    Outcome videos = RunRequest([this](auto before, auto after, auto error) {
        requests->GetVideosByPlaylistId("30000003", 2, before, after, error);
    });
    EXPECT_EQ(Ids(videos.items), "XMTYzMDAwMDAwMQ==,XMTYzMDAwMDAwNA==");
    ASSERT_FALSE(videos.items.empty());
    // The host part depends on the test server, so only the path of the thumbnail is looked for.
    EXPECT_NE(videos.items[0]->icon.find("/youku-api/thumbnails/"), std::string::npos);
}

TEST_F(YoukuRequestsTest, FailuresAndPartialReads) {
    // The component already exists at this point, so the refusal also shows that the client id is
    // read when a request is made, not when the component is created.
    VideoSourceSettings::YoukuClientId = "ffffffffffffffff";
    Outcome wrongClient = RunRequest([this](auto before, auto after, auto error) {
        requests->GetVideosByKeyword("cats", 10, 2, before, after, error);
    });
    // Two calls mean that no after-action follows a refused request: the caller hears of it
    // through the error action alone.
    ASSERT_EQ(wrongClient.calls.size(), 2u);
    EXPECT_EQ(wrongClient.calls[0], "before");
    EXPECT_TRUE(wrongClient.calls[1].starts_with("error: Error occured. The code is 400.")) << wrongClient.calls[1];
    EXPECT_NE(wrongClient.calls[1].find("Invalid client_id"), std::string::npos) << wrongClient.calls[1];
    VideoSourceSettings::YoukuClientId = clientId;

    const std::string path = "/youku-api/v2/playlists/videos.json";
    // The null is the third element, so "a" and "b" are already in the list when reading stops,
    // and the after-action still delivers them.
    server().ScriptReply("GET", path, {200, {}, R"({"videos": [{"id": "a"}, {"id": "b"}, null]})", "application/json", 0, false, 1});
    Outcome partial = RunRequest([this](auto before, auto after, auto error) {
        requests->GetVideosByPlaylistId("30000001", 10, before, after, error);
    });
    ASSERT_EQ(partial.calls.size(), 3u);
    EXPECT_TRUE(partial.calls[1].starts_with("error: An element of \"videos\" is not an object.")) << partial.calls[1];
    EXPECT_EQ(partial.calls[2], "after 2") << "error, then the items read before the fault";

    // The status is 200, so the failure has to come from parsing the body. Nothing was read, and
    // the error is again the last call.
    server().ScriptReply("GET", path, {200, {}, "<html>", "text/html", 0, false, 1});
    Outcome notJson = RunRequest([this](auto before, auto after, auto error) {
        requests->GetVideosByPlaylistId("30000001", 10, before, after, error);
    });
    ASSERT_EQ(notJson.calls.size(), 2u);
    EXPECT_NE(notJson.calls[1].find("Reply is not valid JSON"), std::string::npos) << notJson.calls[1];
}

}  // namespace
