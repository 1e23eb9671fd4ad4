/*
 * Sends list and deck requests to a test server and checks both directions: the path and query the
 * server logged, and the items, page count or failure text the caller gets back. Server replies
 * come either from the fixture's stock data or from a reply scripted for one request. List results
 * arrive through callbacks that need frames to be ticked, while deck results arrive through
 * promises. The older ZoltAPI client runs beside the newer provider, so differences in path, query
 * and error text show up. The last test calls the parsers directly, without a server.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/api/ZoltAPI.h"
#include "net/api/ZoltApiProvider.h"
#include "net/v4/Resource.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using json = nlohmann::json;
using Params = std::vector<std::pair<std::string, std::string>>;

namespace {

class ZoltApiProviderTest : public corvalin::testing::ApiTest {
protected:
    // The base set-up has to run first, because the provider is built on the manager it supplies.
    void SetUp() override {
        ApiTest::SetUp();
        api = std::make_shared<ZoltApiProvider>(manager);
    }
    // Records what the callbacks delivered. The starting pageCount of -1 can't be mistaken for a
    // real count, and calls tells one callback from two, which done alone would hide.
    struct Outcome {
        bool done = false;
        std::optional<IZoltAPI::Items> items;
        int pageCount = -1;
        std::string failure;
        int calls = 0;
    };
    // Turns the callback-style request into a plain return value. Both handlers write to the local
    // outcome by reference, so the wait below must stay ahead of the return. A null provider means
    // the fixture's own api.
    Outcome Zolt(int page, int perPage, const std::optional<std::vector<std::string>>& reactions,
                 const std::shared_ptr<ZoltApiProvider>& provider = nullptr) {
        Outcome outcome;
        (provider ? provider : api)
            ->RequestZolt(
                page, perPage, "source:youtube",
                [&](const IZoltAPI::Items& items, int pages) {
                    outcome.items = items;
                    outcome.pageCount = pages;
                    outcome.done = true;
                    ++outcome.calls;
                },
                reactions, "-score",
                [&](const std::string& failure) {
                    outcome.failure = failure;
                    outcome.done = true;
                    ++outcome.calls;
                },
                false);
        // EXPECT rather than ASSERT, since gtest's fatal assertions can't be used in a function
        // that returns a value. On a timeout the caller still gets an Outcome, with calls at 0.
        EXPECT_TRUE(TickUntil([&] { return outcome.done; }));
        // Two further frames give a wrongly repeated callback the chance to raise calls above 1
        // before the outcome is handed back.
        Frames(2);
        return outcome;
    }
    std::shared_ptr<ZoltApiProvider> api;
};

// Pages count from 0 for the caller and from 1 on the wire, so page 0 is sent as 1 and page 1 as
// 2. Values that carry no request are left out of the query: page -1, perPage 0, and reactions
// that are absent or an empty list. The first two cases share a filter, and their page counts, 2
// at ten per page and 3 at seven, both fit a total between 15 and 20, rounded up.
TEST_F(ZoltApiProviderTest, RankedListQueriesAndReadsItems) {
    const std::string fields = ZoltApiProvider::FIELDS;
    struct Case {
        int page, perPage;
        std::optional<std::vector<std::string>> reactions;
        bool token;
        // Compared as an ordered list, so the order of parameters counts as well as their values.
        // The expected entries are sorted by key.
        Params sent;
        std::size_t count;
        int pageCount;
    } cases[] = {
        {-1,
         10,
         std::nullopt,
         false,
         {{"fields", fields},
          {"filter", "source:youtube"},
          {"per_page", "10"},
          {"sort", "-score"},
          {"trending", "false"}},
         10,
         2},
        {0,
         7,
         std::vector<std::string>{},
         false,
         {{"fields", fields},
          {"filter", "source:youtube"},
          {"page", "1"},
          {"per_page", "7"},
          {"sort", "-score"},
          {"trending", "false"}},
         7,
         3},
        {1,
         0,
         std::vector<std::string>{"love", "wow"},
         true,
         {{"fields", fields},
          {"filter", "source:youtube"},
          {"page", "2"},
          {"reactions", "love,wow"},
          {"sort", "-score"},
          {"trending", "false"}},
         10,
         1},
    };
    for (const auto& c : cases) {
        // The case with a token stands last because nothing here logs out again: a later case
        // without a token would still send the Authorization header and fail.
        if (c.token) {
            ASSERT_TRUE(Settle(manager->Login()));
        }
        // Drops the login's own requests and those of the previous case, so that back() below is
        // the list request.
        server().ClearRequests();
        Outcome outcome = Zolt(c.page, c.perPage, c.reactions);
        ASSERT_TRUE(outcome.items.has_value()) << outcome.failure;
        EXPECT_EQ(outcome.calls, 1);
        auto logged = server().requests().back();
        EXPECT_EQ(logged.path, "/api/v2/zolt");
        EXPECT_EQ(logged.params, c.sent);
        EXPECT_EQ(logged.Header("Authorization").has_value(), c.token);
        EXPECT_EQ(outcome.items->size(), c.count);
        EXPECT_EQ(outcome.pageCount, c.pageCount);
    }
}

// Covers the conversions made while reading an item: score becomes totalConnectionCount, a
// reaction wrapped in an extra pair of quotes loses them, and a view count sent as the string "12"
// is read as the number 12.
TEST_F(ZoltApiProviderTest, ItemsTakeScoreUnquotedReactionAndProjection) {
    // The header, not the body, decides the page count: 25 items at ten per page round up to 3
    // pages. That the body also holds three items is a coincidence.
    server().ScriptReply("GET", "/api/v2/zolt",
                         {200,
                          {{"X-Total-Count", "25"}},
                          R"([{"_id":"youku:XMzk1","title":"t","score":77,"myReaction":"\"love\"","duration":5000,
                              "viewCount":"12"},{"_id":"youtube:b","metaTags":["180","vertical3d"],"icon":"i.jpg"},
                              {"_id":"youtube:c","metaTags":null}])",
                          "application/json"});
    Outcome outcome = Zolt(0, 10, std::nullopt);
    ASSERT_TRUE(outcome.items.has_value()) << outcome.failure;
    ASSERT_EQ(outcome.items->size(), 3u);
    const auto& first = *outcome.items->at(0);
    EXPECT_EQ(first.schemeId(), "youku:XMzk1");
    EXPECT_EQ(first.totalConnectionCount, 77);
    EXPECT_EQ(first.myReaction, "love");
    EXPECT_EQ(first.duration, 5000);
    EXPECT_EQ(first.viewCount, 12);
    // An item without an icon gives an empty string.
    EXPECT_EQ(first.icon, "");
    // Without metaTags the projection falls back to not panoramic, 360 and mono.
    EXPECT_EQ(first.EyeState(), EyeState(false, SphericalType::ST360, StereoVideoType::Mono));
    // The payloads keep the field under its wire name, although its value was also copied to
    // totalConnectionCount.
    EXPECT_TRUE(first.payloads->Contains("score"));
    // The tag "180" makes the item panoramic with the half sphere, and "vertical3d" selects the
    // stereo layout.
    EXPECT_EQ(outcome.items->at(1)->EyeState(), EyeState(true, SphericalType::ST180, StereoVideoType::VerticalStereo));
    EXPECT_EQ(outcome.items->at(1)->icon, "i.jpg");
    // A metaTags value of null is accepted like a missing one, and the item is still read.
    EXPECT_EQ(outcome.items->at(2)->stereoMode, StereoVideoType::Mono);
    EXPECT_EQ(outcome.pageCount, 3);
}

// Three kinds of failure give three texts: a body that is an object instead of an array gives the
// loading text, one item with a bad id fails the whole list even though the item before it is
// valid, and an HTTP error gives the status code, the reason and the body.
TEST_F(ZoltApiProviderTest, FailuresGiveOneTextEach) {
    const std::string loading = ZoltApiProvider::LOADING_FAILURE;
    struct Case {
        int status;
        std::string body;
        std::string failure;  // a prefix
    } cases[] = {
        {200, R"({"items":[]})", loading},
        {200, R"([{"_id":"youtube:a"},{"_id":"nocolon"}])", "schemeId must hold"},
        {500, R"({"error":"down"})", "500: 500 Internal Server Error\n {\"error\":\"down\"}"},
    };
    for (const auto& c : cases) {
        // Removes what the previous case scripted, so that a leftover reply can't answer this
        // request.
        server().ClearScriptedReplies();
        server().ScriptReply("GET", "/api/v2/zolt", {c.status, {}, c.body, "application/json"});
        Outcome outcome = Zolt(0, 10, std::nullopt);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.items.has_value());
        // Searching backwards from position 0 can match at position 0 only, which makes this a
        // starts-with test. The full text is printed when it fails.
        EXPECT_EQ(outcome.failure.rfind(c.failure, 0), 0u) << outcome.failure;
    }

    // The old client gets the error text alone.
    server().ClearScriptedReplies();
    server().ScriptReply("GET", "/api/zolt", {500, {}, R"({"error":"down"})", "application/json"});
    // Built before the manager is registered, on purpose. It is used further down, after the
    // registration, to show that the client takes its manager when constructed and not when
    // called.
    ZoltAPI old;
    std::string oldFailure;
    bool done = false;
    Container::RegisterInstance<INetworkingManager>(manager);
    // The same type built after the registration, so its request does reach the server.
    ZoltAPI injected;
    injected.getZolt(
        nullptr, [&](const std::string& f) { oldFailure = f, done = true; }, 0, 10, "-trending", "metaTags:$in:360",
        std::nullopt);
    ASSERT_TRUE(TickUntil([&] { return done; }));
    // The newer provider's text for the same reply starts with "500: " and ends with the body;
    // here both are missing.
    EXPECT_EQ(oldFailure, "500 Internal Server Error");
    std::string unwired;
    // No frame is ticked between this call and the check, so the failure handler has to run inside
    // getZolt itself.
    old.getZolt(
        nullptr, [&](const std::string& f) { unwired = f; }, 0, 10, "", "", std::nullopt);
    EXPECT_FALSE(unwired.empty()) << "made before the manager was registered";

    // A refused port never reached the server: the loading text.
    ServiceAddresses::ApiBase = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/api/";
    // Gets its own manager, so the fixture's manager and api are left alone. The address was
    // changed first, and nothing listens on that port.
    auto refused =
        std::make_shared<ZoltApiProvider>(std::make_shared<NetworkingManager>(configuration, executor, nullptr));
    Outcome offline = Zolt(0, 10, std::nullopt, refused);
    EXPECT_EQ(offline.failure, loading);
    // Both replies have status 0, so the message decides: a failed connection gives the loading
    // text even with words after it, while a timeout keeps a different text.
    EXPECT_EQ(ZoltApiProvider::FailureOf(Responce({}, "", 0, "CANNOT CONNECT TO DESTINATION HOST now", std::nullopt)),
              loading);
    EXPECT_NE(ZoltApiProvider::FailureOf(Responce({}, "", 0, "Request timeout", std::nullopt)), loading);
}

// An exception thrown by the caller's own success handler must not come back through the failure
// handler, or the caller would get both outcomes for one request. It has to end up in the
// application log.
TEST_F(ZoltApiProviderTest, ASuccessHandlerThatThrowsIsLoggedNotReportedAsFailure) {
    int failures = 0;
    bool ran = false;
    api->RequestZolt(
        0, 5, "",
        [&](const IZoltAPI::Items&, int) {
            // Set before the throw, since the wait below depends on it.
            ran = true;
            throw std::runtime_error("caller broke");
        },
        std::nullopt, "", [&](const std::string&) { ++failures; }, true);
    ASSERT_TRUE(TickUntil([&] { return ran; }));
    // Leaves time for a late failure callback, so that the zero below means something.
    Frames(2);
    EXPECT_EQ(failures, 0);
    bool logged = false;
    for (const auto& line : appLogLines) logged |= line.message.find("caller broke") != std::string::npos;
    EXPECT_TRUE(logged);
    // Parameters are sent in key order, so trending is the last one. This request passes true,
    // unlike the Zolt helper.
    EXPECT_EQ(server().requests().back().params.back(), (std::pair<std::string, std::string>{"trending", "true"}));
}

// The older client uses the path without v2 and sends no trending parameter. Its reactions come
// from a std::set, which is sorted, so "wow" and "love" go out as "love,wow".
TEST_F(ZoltApiProviderTest, OldClientReadsTheSameItemsOnItsOwnPath) {
    // Must come before the client is constructed, because the constructor is where it picks up the
    // manager.
    Container::RegisterInstance<INetworkingManager>(manager);
    ZoltAPI old;
    std::optional<ZoltAPI::Items> items;
    int pages = 0;
    old.getZolt([&](const ZoltAPI::Items& list, int p) { items = list, pages = p; }, nullptr, 0, 12, "-trending",
                "metaTags:$in:360", std::set<std::string>{"wow", "love"});
    ASSERT_TRUE(TickUntil([&] { return items.has_value(); }));
    auto logged = server().requests().back();
    EXPECT_EQ(logged.path, "/api/zolt");
    EXPECT_EQ(logged.params, (Params{{"fields", ZoltApiProvider::FIELDS},
                                     {"filter", "metaTags:$in:360"},
                                     {"page", "1"},
                                     {"per_page", "12"},
                                     {"reactions", "love,wow"},
                                     {"sort", "-trending"}}));
    EXPECT_EQ(pages, 1);  // twelve panoramic items in the fixture
    EXPECT_EQ(items->size(), 12u);
    for (const auto& item : *items) EXPECT_TRUE(item->isPanoramic);
}

TEST_F(ZoltApiProviderTest, SourceDeckPathsAndResources) {
    // One leading slash is optional: both spellings must reach the same path.
    for (const char* name : {"/feeds/top", "feeds/top"}) {
        // The empty filter and the absent reactions leave no trace in the query, and unlike the
        // list request no fields parameter is sent.
        auto promise = api->RequestSourceDeck(name, 0, 1000, "", std::nullopt, "-score", true);
        ASSERT_TRUE(Settle(promise));
        IZoltAPI::Resources resources;
        // The promise is already settled, so the handler runs at once and resources is filled
        // before the checks below.
        promise.Then([&](const IZoltAPI::Resources& r) { resources = r; });
        EXPECT_EQ(server().requests().back().path, "/api/v2/feeds/top");
        EXPECT_EQ(server().requests().back().params,
                  (Params{{"page", "1"}, {"per_page", "1000"}, {"sort", "-score"}, {"trending", "true"}}));
        ASSERT_EQ(resources.size(), 8u);
        const auto& video = *resources[0];
        EXPECT_EQ(video.id, "youtube:top01");
        // The data object's concrete class depends on the resource type, so a dynamic cast that
        // gives null means the wrong class was built.
        ASSERT_NE(dynamic_cast<Data::V4::Generated::VideoResourceData*>(video.data.get()), nullptr);
        EXPECT_TRUE(resources[3]->isNotSafe);
        auto* article = dynamic_cast<Data::V4::Generated::ArticleResourceData*>(resources[2]->data.get());
        ASSERT_NE(article, nullptr);
        // An article has no separate publication date here: it repeats the creation time of its
        // resource.
        EXPECT_EQ(article->publicationDateTs, resources[2]->createdTs);
        EXPECT_EQ(article->url, "https://news.example/top/3");
    }
    // Names that could lead the request away from a plain path below the API root: a full address,
    // parent segments, a query, a fragment, a backslash, an empty name and doubled slashes.
    // "//host/x" is refused even though a single leading slash is accepted.
    struct Refused {
        const char* name;
    } refused[] = {{"http://evil.example/x"},
                   {"../users/me"},
                   {"feeds/../x"},
                   {"feeds?x=1"},
                   {"a#b"},
                   {"a\\b"},
                   {""},
                   {"a//b"},
                   {"//host/x"}};
    for (const auto& r : refused) {
        std::string failure;
        // The refusal is read straight after the call with no frame ticked, so the promise must
        // already be rejected when it is returned.
        api->RequestSourceDeck(r.name, 0, 10, "", std::nullopt, "", false).Catch([&](const std::exception_ptr& e) {
            failure = engine::Message(e);
        });
        EXPECT_NE(failure.find("Refused deck source path"), std::string::npos) << r.name;
    }
    // The space is escaped as %20, while the slash and the colon stay as they are, and the version
    // prefix is added.
    EXPECT_EQ(ZoltApiProvider::SourceDeckPath("feeds/top 10:a"), "v2/feeds/top%2010:a");

    // Valid JSON of the wrong shape, an object where a list is expected, gives the same loading
    // text as in the list request.
    server().ScriptReply("GET", "/api/v2/feeds/top", {200, {}, R"({"a":1})", "application/json", 0, false, 1});
    std::string failure;
    auto objectBody = api->RequestSourceDeck("feeds/top", 0, 10, "", std::nullopt, "", false);
    objectBody.Catch([&](const std::exception_ptr& e) { failure = engine::Message(e); });
    ASSERT_TRUE(Settle(objectBody));
    EXPECT_EQ(failure, ZoltApiProvider::LOADING_FAILURE);
}

// ParseResource takes a parsed node, so no server or fixture is needed. A reactionCount of 0
// suppresses the per-reaction counts even when the reply carries them; with 3 they are kept.
TEST(ZoltParseResourceTest, ReactionsOnlyWithACountAndArticlesForEveryOtherType) {
    auto node = [](const char* text) { return engine::JSONNode::Parse(text); };
    auto none =
        ZoltApiProvider::ParseResource(node(R"({"_id":"a:1","type":"video","reactionCount":0,"count":{"lol":2}})"));
    EXPECT_FALSE(none->stats->reactions.has_value());
    EXPECT_NE(none->socialData, nullptr);
    EXPECT_EQ(none->domain, nullptr);
    auto some = ZoltApiProvider::ParseResource(node(R"({"_id":"a:1","type":"video","reactionCount":3,"count":{"lol":2},
        "metaTags":["360"],"duration":5000})"));
    EXPECT_EQ(some->stats->reactions->at("lol"), 2);
    auto* video = static_cast<Data::V4::Generated::VideoResourceData*>(some->data.get());
    EXPECT_EQ(video->durationMs, 5000);
    EXPECT_EQ(video->videoMetaTags, (std::vector<std::string>{"360"}));
    // Values of the wrong type don't raise an error: the numeric id becomes empty, the string
    // "yes" doesn't count as true, and 12.9 is cut to 12. The missing type becomes empty and gives
    // article data.
    auto empty = ZoltApiProvider::ParseResource(node(R"({"_id":7,"title":null,"notSafe":"yes","created_ts":12.9})"));
    EXPECT_EQ(empty->id, "");
    EXPECT_EQ(empty->type, "");
    EXPECT_FALSE(empty->isNotSafe);
    EXPECT_EQ(empty->createdTs, 12);
    EXPECT_NE(dynamic_cast<Data::V4::Generated::ArticleResourceData*>(empty->data.get()), nullptr);

    // Five thousand nested arrays have to end in a FormatException rather than exhaust the stack.
    // Parsing happens inside the EXPECT_THROW expression, so the exception may come from the
    // parser or from ReadItem.
    std::string deep = "{\"_id\":\"a:1\",\"metaTags\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
    EXPECT_THROW(ZoltApiProvider::ReadItem(node(deep.c_str())), engine::FormatException);
}

}  // namespace
