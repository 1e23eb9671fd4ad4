/*
 * Drives a video source bridge against a local scripted server. The composite list asks the server
 * first, then the source's own search, and merges the two; the catalogue list uses the server
 * alone. Callers get a Loading report and then one outcome, which the tests collect by ticking
 * frames until it arrives. Merging and parsing are also called directly, with hand-built lists and
 * with damaged JSON.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"
#include "sources/common/ServerApiBridge.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using json = nlohmann::json;

namespace {

using Items = ServerApiBridge::Items;
using Result = RequestResult<RemoteVideoItemDescription>;

// A source whose own search answers as the test scripts it.
class ScriptedBridge : public ServerApiBridge {
public:
    // One recorded call of the source search, so that tests can check both how often the source
    // was asked and with what.
    struct Search {
        std::string query;
        std::int32_t count;
        std::int32_t type;
        std::string tag;
    };
    std::vector<Search> searches;
    std::function<void(const ItemsCallback&)> answer;  // empty: never answers
    int initCalls = 0;
    // Starts as true so that a false value proves Init ran and looked.
    bool injectedAtInit = true;

    void Init() override {
        ++initCalls;
        injectedAtInit = DependenciesIsInjected();
    }
    // Records the call before answering, and answers within the call itself. The script may use
    // the callback more than once, for example Loading and then Complete.
    void GetVideoByProvider(const std::string& query, std::int32_t count, std::int32_t type, const std::string& tag,
                            ItemsCallback callback) override {
        searches.push_back({query, count, type, tag});
        if (answer) answer(callback);
    }
    // The composite and catalogue lists have no need of this request or the four below, so
    // reaching one shows up as an exception.
    void RequestPlaylists(const PlaylistRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    void RequestListOfVideos(const VideoByPlaylistRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    void RequestListOfVideos(const VideoByKeywordsRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    void RequestVideo(const VideoRequestParams&, StreamsCallback) override { throw engine::NotImplementedException(); }
    void RequestStream(const StreamRequestParams&, StreamCallback) override { throw engine::NotImplementedException(); }
};

// The icon is derived from the title, so a merge that copies both can be seen: "b2" brings
// "b2.jpg".
std::shared_ptr<RemoteVideoItemDescription> Item(const std::string& schemeId, const std::string& title) {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->SetSchemeId(schemeId);
    item->title = title;
    item->icon = title + ".jpg";
    return item;
}

// Tells a missing list ("null") from an empty one (""), which matters because failed requests
// carry no list at all.
std::string Titles(const Result& result) {
    if (!result.resultList()) return "null";
    std::string text;
    for (const auto& item : *result.resultList()) text += (text.empty() ? "" : ",") + item->title;
    return text;
}

// The server's JSON form of an item. Its icon ends in .png, where items made by Item end in .jpg.
json ServerItem(const std::string& id, const std::string& title) {
    return {{"_id", id}, {"title", title}, {"icon", title + ".png"}, {"type", "video"}};
}

// A file that can't be opened gives an empty string, not an error, so the caller has to check the
// size.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerApiBridgeTest : public corvalin::testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        // Registered before the bridge is added: a bridge created with an empty container fails
        // its catalogue request, as the end of CatalogueFailuresReportFailed shows.
        Container::RegisterInstance<INetworkingManager>(manager);
        bridge = engine::GameObject::Create("bridge")->AddComponent<ScriptedBridge>();
    }
    // Scripts only the path that the composite list reads; the catalogue list uses /api/resources
    // and /api/trending.
    void ScriptServer(int status, const std::string& body) {
        server().ScriptReply("GET", "/api/v2/resources", {status, {}, body, "application/json"});
    }
    // Runs the composite list to its outcome; the reports in order.
    std::vector<Result> Composite(const CompositedVideolistRequestParams& params) {
        std::vector<Result> reports;
        bridge->RequestCompositedVideolist(params, [&reports](const Result& r) { reports.push_back(r); });
        // Loading is not an outcome, so ticking goes on until the latest report is something else.
        EXPECT_TRUE(TickUntil([&] { return !reports.empty() && reports.back().status() != RequestStatus::Loading; }));
        return reports;
    }
    // Takes the first matching request in the log, so the log must be cleared between cases. Empty
    // when the path was not requested.
    std::vector<std::pair<std::string, std::string>> ServerQuery() {
        for (const auto& request : server().requests()) {
            if (request.path == "/api/v2/resources") return request.params;
        }
        return {};
    }
    ScriptedBridge* bridge = nullptr;
};

TEST_F(ServerApiBridgeTest, InitRunsAtCreationAndTheCompositeWaitsForNetworking) {
    EXPECT_EQ(bridge->initCalls, 1);
    EXPECT_FALSE(bridge->injectedAtInit) << "Init runs before the first enable";

    auto* object = engine::GameObject::Create("inactive");
    // Switched off before the component is added, otherwise Init would run at once as it did for
    // the fixture's bridge.
    object->SetActive(false);
    auto* waiting = object->AddComponent<ScriptedBridge>();
    EXPECT_EQ(waiting->initCalls, 0);
    std::vector<Result> reports;
    waiting->answer = [](const IRemoteVideoSourceApiBridge::ItemsCallback& cb) { cb(Result::Failed()); };
    waiting->RequestCompositedVideolist({}, [&](const Result& r) { reports.push_back(r); });
    // Not even Loading may be reported while the object is inactive.
    Frames(5);
    EXPECT_TRUE(reports.empty()) << "waits for the networking manager";
    // Activation runs Init and lets the request made earlier go ahead; the caller doesn't have to
    // repeat it.
    object->SetActive(true);
    EXPECT_EQ(waiting->initCalls, 1);
    EXPECT_TRUE(TickUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports[0].status(), RequestStatus::Loading);
    // The source answered Failed, yet the outcome is Complete, since the server's half is enough
    // for a list.
    EXPECT_EQ(reports[1].status(), RequestStatus::Complete);
}

TEST_F(ServerApiBridgeTest, CompositeQueriesBothHalvesAndMerges) {
    auto a = ServerItem("youtube:a", "a"), b = ServerItem("youtube:b", "b"), c = ServerItem("youku:c", "c");
    // Shares "b" with the server under a new title. With a limit of 4, the server's three items
    // leave one place: b turns into b2 where it stands, d takes the free place and e is dropped,
    // giving "a,b2,c,d".
    Items sourceBDE = {Item("youtube:b", "b2"), Item("youtube:d", "d"), Item("youtube:e", "e")};
    Items many;
    for (int i = 0; i < 150; ++i) many.push_back(Item("youtube:s" + std::to_string(i), "s" + std::to_string(i)));

    // An empty `query` or `titles` means that the case doesn't check it, not that it expects
    // nothing.
    struct Case {
        const char* name;
        CompositedVideolistRequestParams params;
        int serverStatus;
        std::string serverBody;
        std::optional<Items> source;  // nullopt: the source reports Failed
        std::vector<std::pair<std::string, std::string>> query;
        int searchCount;  // -1: the source is not asked
        std::string titles;
        RequestStatus outcome = RequestStatus::Complete;
    };
    // With no page size set, `count` takes its place: per_page is 100 and the source is asked for
    // 100.
    CompositedVideolistRequestParams count100;
    count100.count = 100;
    // Sets nearly everything. The tag joins the server filter after a comma as metaTags:$in:360,
    // and the page size of 4 is also the count passed to the source.
    CompositedVideolistRequestParams filtered;
    filtered.filter = "source:youku";
    filtered.tag = "360";
    filtered.sort = "-score";
    filtered.query = "cats";
    filtered.isTrending = true;
    filtered.perPage = 4;
    // Without a filter the tag is not sent to the server at all, but the source still receives it.
    CompositedVideolistRequestParams tagOnly;
    tagOnly.tag = "360";
    tagOnly.fields = "title,_id";
    tagOnly.perPage = 4;
    // Two kinds of bad server reply differ. An error status or a body that is no array fails the
    // request before the source is asked; an array with one unreadable element still lets the
    // source be asked and ends in Complete. In the last case "youku:a" repeats the id "a" of an
    // earlier server item and is dropped, so three titles remain.
    std::vector<Case> cases = {
        {"perPage 0, count 100", count100, 200, json::array({a, b, c}).dump(), many, {{"per_page", "100"}}, 100, ""},
        {"filter and tag, merge",
         filtered,
         200,
         json::array({a, b, c}).dump(),
         sourceBDE,
         {{"filter", "source:youku,metaTags:$in:360"},
          {"per_page", "4"},
          {"q", "cats"},
          {"sort", "-score"},
          {"trending", "true"}},
         4,
         "a,b2,c,d"},
        {"tag without filter", tagOnly, 200, "[]", Items{}, {{"fields", "title,_id"}, {"per_page", "4"}}, 4, ""},
        {"unreadable server list, 150 source items",
         count100,
         200,
         json::array({a, json{{"title", "no id"}}}).dump(),
         many,
         {{"per_page", "100"}},
         100,
         ""},
        {"server 500", filtered, 500, R"({"error":"down"})", sourceBDE, {}, -1, "null", RequestStatus::Failed},
        {"server object body", filtered, 200, R"({"items":[]})", sourceBDE, {}, -1, "null", RequestStatus::Failed},
        {"source failed", filtered, 200, json::array({a, b}).dump(), std::nullopt, {}, 4, "a,b"},
        {"repeated server id",
         filtered,
         200,
         json::array({a, b, ServerItem("youku:a", "a-again"), c}).dump(),
         Items{Item("youtube:a", "a2")},
         {},
         4,
         "a2,b,c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests, scripted replies and recorded searches would otherwise carry over from the
        // case before.
        server().ClearRequests();
        server().ClearScriptedReplies();
        ScriptServer(c.serverStatus, c.serverBody);
        bridge->searches.clear();
        auto source = c.source;
        bridge->answer = [source](const IRemoteVideoSourceApiBridge::ItemsCallback& cb) {
            // The source's own Loading must not reach the caller, which is why exactly two reports
            // are expected below.
            cb(Result::Loading());
            cb(source ? Result::Complete(*source) : Result::Failed());
        };
        auto reports = Composite(c.params);
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].status(), RequestStatus::Loading);
        EXPECT_EQ(reports[1].status(), c.outcome);
        if (!c.query.empty()) {
            EXPECT_EQ(ServerQuery(), c.query);
        }
        // A negative count stands for a request that ended at the server.
        if (c.searchCount < 0) {
            EXPECT_TRUE(bridge->searches.empty());
        } else {
            ASSERT_EQ(bridge->searches.size(), 1u);
            EXPECT_EQ(bridge->searches[0].count, c.searchCount);
            EXPECT_EQ(bridge->searches[0].query, c.params.query);
            EXPECT_EQ(bridge->searches[0].tag, c.params.tag);
        }
        if (!c.titles.empty()) {
            EXPECT_EQ(Titles(reports[1]), c.titles);
        }
    }
}

TEST_F(ServerApiBridgeTest, MergeLimitsAndRewritesServerItemsInPlace) {
    auto a = Item("youtube:a", "a"), b = Item("youtube:b", "b"), c = Item("youku:c", "c");
    // The list is const but the items it points to are not, so Merge can change them while leaving
    // the list as it is.
    auto server = std::make_shared<const Items>(Items{a, b, c});
    auto source =
        std::make_shared<const Items>(Items{Item("vimeo:b", "b2"), Item("youtube:d", "d"), Item("youtube:e", "e")});
    // "vimeo:b" matches "youtube:b" because only the part after the colon is compared. One place
    // is left after the server's three items, so d gets in and e doesn't.
    auto merged = ServerApiBridge::Merge(server, source, 4);
    ASSERT_EQ(merged->size(), 4u);
    EXPECT_EQ((*merged)[1], b) << "the same object";
    EXPECT_EQ(b->title, "b2");
    EXPECT_EQ(b->icon, "b2.jpg");
    // The type agrees with the server item's own scheme, although the matching source item came as
    // vimeo.
    EXPECT_EQ(b->type, "youtube");
    EXPECT_EQ((*merged)[3]->title, "d");

    Items many;
    for (int i = 0; i < 150; ++i) many.push_back(Item("youtube:s" + std::to_string(i), "s"));
    auto manyList = std::make_shared<const Items>(many);
    // The limit also cuts a list that comes from the source alone: 150 items become 100.
    EXPECT_EQ(ServerApiBridge::Merge(nullptr, manyList, 100)->size(), 100u);
    // With no source list and a limit above its 150 items, the server list is handed back as the
    // same pointer, not a copy.
    EXPECT_EQ(ServerApiBridge::Merge(manyList, nullptr, 200), manyList);
    EXPECT_EQ(ServerApiBridge::Merge(nullptr, nullptr, 4), nullptr);
    // A full server part takes nothing from the source.
    auto full = ServerApiBridge::Merge(server, source, 2);
    // The server's own three items are cut to the limit as well.
    EXPECT_EQ(full->size(), 2u);
}

TEST_F(ServerApiBridgeTest, ANullCallbackIsSkipped) {
    // The source must answer, otherwise the composite request would never get as far as reporting
    // its outcome to the null callback.
    bridge->answer = [](const IRemoteVideoSourceApiBridge::ItemsCallback& cb) { cb(Result::Complete({})); };
    bridge->RequestCompositedVideolist({}, nullptr);
    bridge->RequestResourcesVideolist({}, nullptr);
    // Two requests are expected, one for each list, and a recorded search shows that the composite
    // got past its server half.
    EXPECT_TRUE(TickUntil([&] { return !bridge->searches.empty() && server().requests().size() >= 2; }));
    // Extra frames give late replies time to arrive, when a call through the null callback would
    // surface.
    Frames(3);
}

TEST_F(ServerApiBridgeTest, CatalogueReportsLoadingThenTheFixturePage) {
    std::vector<Result> reports;
    ResourcesVideolistRequestParams params;
    params.perPage = 10;
    // Set only to prove that it stays out of the request; the whole target is searched for it
    // below.
    params.token = "never-sent";
    bridge->RequestResourcesVideolist(params, [&](const Result& r) { reports.push_back(r); });
    ASSERT_TRUE(TickUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports[0].status(), RequestStatus::Loading);
    ASSERT_EQ(reports[1].status(), RequestStatus::Complete);
    ASSERT_EQ(reports[1].resultList()->size(), 10u);
    const auto& first = *reports[1].resultList()->at(0);
    EXPECT_EQ(first.schemeId(), "youtube:yt-res01");
    // The server counts in seconds and items in milliseconds: 1700003600 becomes 1700003600000.
    EXPECT_EQ(first.created, (1700000000LL + 3600) * 1000);
    EXPECT_EQ(first.comments->size(), 1u);
    EXPECT_EQ(first.comments->at(0)->message, "Nice one 1");
    auto logged = server().requests().back();
    EXPECT_EQ(logged.path, "/api/resources");
    EXPECT_EQ(logged.params,
              (std::vector<std::pair<std::string, std::string>>{{"page", "0"}, {"per_page", "10"}, {"trending", "0"}}));
    EXPECT_EQ(logged.target.find("never-sent"), std::string::npos);

    reports.clear();
    params.profile = "me";
    // Negative page and trending values are left out of the query, whereas the zeros of the first
    // request were sent. This request, with a profile set, goes to /api/trending.
    params.page = -1;
    params.trending = -1;
    bridge->RequestResourcesVideolist(params, [&](const Result& r) { reports.push_back(r); });
    ASSERT_TRUE(TickUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(server().requests().back().path, "/api/trending");
    EXPECT_EQ(server().requests().back().params,
              (std::vector<std::pair<std::string, std::string>>{{"per_page", "10"}, {"profile", "me"}}));
}

TEST_F(ServerApiBridgeTest, CatalogueFailuresReportFailed) {
    // `logged` is only a part of the expected log message. In the last row the first element is
    // fine, but the second one's id lacks a colon and the whole reply fails.
    struct Case {
        int status;
        std::string body;
        std::string logged;
    } cases[] = {
        {500, R"({"error":"down"})",
         "Error occured. The code is 500. \n Error message says: 500 Internal Server Error"},
        {200, R"({"not":"a list"})", "not a JSON array"},
        {200, R"([{"_id":"youtube:a"},{"_id":"no-colon"}])", "Error occured: schemeId must hold"},
    };
    for (const auto& c : cases) {
        server().ScriptReply("GET", "/api/resources", {c.status, {}, c.body, "application/json", 0, false, 1});
        // Lines from the previous case could otherwise satisfy the search below.
        appLogLines.clear();
        std::vector<Result> reports;
        bridge->RequestResourcesVideolist({}, [&](const Result& r) { reports.push_back(r); });
        ASSERT_TRUE(TickUntil([&] { return reports.size() == 2; }));
        EXPECT_EQ(reports[1].status(), RequestStatus::Failed) << c.body;
        EXPECT_EQ(reports[1].resultList(), nullptr);
        bool found = false;
        for (const auto& line : appLogLines)
            found |= line.tag == "ServerApiBridge" && line.message.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.logged;
    }
    // The fixture's bridge already has its manager, so a new component is created after the
    // container is emptied.
    Container::ResetForTests();
    auto* unwired = engine::GameObject::Create("unwired")->AddComponent<ScriptedBridge>();
    std::vector<Result> reports;
    unwired->RequestResourcesVideolist({}, [&](const Result& r) { reports.push_back(r); });
    // No frame is ticked here: without networking the failure is reported inside the call, and no
    // Loading comes first.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status(), RequestStatus::Failed);
    EXPECT_EQ(appLogLines.back().message, "Couldn't find shared networking!");
}

TEST(ResourceParserTest, ElementsFillItemsAndOneBadElementDropsTheList) {
    auto parse = [](const std::string& text) { return ServerApiBridge::ParseResources(engine::JSONNode::Parse(text)); };
    // Mixes good fields with odd ones: 5.9 views are cut to 5, a numeric title is ignored, 10
    // seconds become 10000 ms, and a null comment leaves an empty list. The second element has
    // just an id, to show the defaults.
    auto items = parse(R"([{"_id":"youtube:a","metaTags":["360","vertical3d"],"viewCount":5.9,"title":7,
        "created_ts":10,"source":"youtube","connections":[{"_id":"u1","username":"n","firstName":"F"}],
        "lastComment":null,"totalConnectionCount":2},{"_id":"youku:b"}])");
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2u);
    const auto& a = *items->at(0);
    EXPECT_EQ(a.EyeState(), EyeState(true, SphericalType::ST360, StereoVideoType::VerticalStereo));
    EXPECT_EQ(a.viewCount, 5);
    EXPECT_EQ(a.title, "") << "a number is not a title";
    EXPECT_EQ(a.created, 10000);
    EXPECT_EQ(a.connections->at(0)->firstName, "F");
    EXPECT_TRUE(a.comments->empty());
    EXPECT_EQ(a.totalConnectionCount, 2);
    // The raw fields stay available beside the parsed ones.
    EXPECT_TRUE(a.payloads->Contains("metaTags"));
    const auto& b = *items->at(1);
    EXPECT_EQ(b.EyeState(), EyeState(false, SphericalType::ST360, StereoVideoType::Mono));
    EXPECT_EQ(b.source, "");
    EXPECT_TRUE(b.connections->empty());

    // Unlike a mistyped title, a missing or non-string id drops the whole list, and so does a
    // comment whose user or payload is not an object.
    EXPECT_FALSE(parse(R"([{"_id":"a:1"},{"_id":"b:2"},{"title":"no id"}])").has_value());
    EXPECT_FALSE(parse(R"([{"_id":"a:1","lastComment":{"user":"u","payload":{}}}])").has_value());
    EXPECT_FALSE(parse(R"([{"_id":"a:1","lastComment":{"user":{},"payload":[]}}])").has_value());
    EXPECT_FALSE(parse(R"([{"_id":7}])").has_value());
    EXPECT_FALSE(parse(R"({"a":1})").has_value());
    // A default-made node counts as an empty list, while a JSON object gives no list at all.
    EXPECT_TRUE(ServerApiBridge::ParseResources(engine::JSONNode())->empty());
    // 1e300 doesn't fit the integer time, so it becomes 0 and the item is kept.
    EXPECT_EQ(parse(R"([{"_id":"a:1","created_ts":1e300}])")->at(0)->created, 0);
}

// Hostile bodies give a list or nothing, never a crash (run under the sanitizers in CI).
TEST(ResourceParserTest, DamagedBodiesNeverCrash) {
    std::string fixture = ReadFile(std::string(CORVALIN_SOURCE_DIR) + "/devservices/data/api/resources.json");
    // With an empty fixture the loops below would run no input and still pass.
    ASSERT_GT(fixture.size(), 1000u);
    // The result is ignored on purpose: what counts is that the call returns. Text that isn't JSON
    // stops at TryParse.
    auto run = [](const std::string& text) {
        if (auto node = engine::JSONNode::TryParse(text)) ServerApiBridge::ParseResources(*node);
    };
    for (std::size_t cut = 0; cut < fixture.size(); cut += 256) run(fixture.substr(0, cut));
    for (std::size_t at = 0; at < fixture.size(); at += 97) {
        std::string flipped = fixture;
        // XOR with a nonzero value changes the byte in every case, so no round repeats the intact
        // fixture.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        run(flipped);
    }
    // Swaps numbers and strings but spares "_id", because a mistyped id would drop the list and
    // hide how the other fields are handled.
    json typed = json::parse(fixture);
    for (auto& element : typed) {
        for (auto& [key, value] : element.items()) {
            if (value.is_number()) {
                value = "not a number";
            } else if (value.is_string() && key != "_id") {
                value = 12345;
            }
        }
    }
    auto swapped = ServerApiBridge::ParseResources(engine::JSONNode(typed));
    ASSERT_TRUE(swapped.has_value());
    EXPECT_EQ(swapped->size(), typed.size());
    run(std::string(10000, '[') + std::string(10000, ']'));
    // Deeper than the JSON reader takes: refused before the parser sees it.
    EXPECT_FALSE(engine::JSONNode::TryParse(std::string(10000, '[') + std::string(10000, ']')).has_value());
    // Within the reader's limit but deeper than a resource may nest: the parser refuses it.
    std::string deepTags = "[{\"_id\":\"a:b\",\"metaTags\":" + std::string(300, '[') + std::string(300, ']') + "}]";
    EXPECT_FALSE(ServerApiBridge::ParseResources(engine::JSONNode::Parse(deepTags)).has_value());
    std::string deepObject = "[{\"_id\":\"a:b\",\"x\":";
    for (int i = 0; i < 300; ++i) deepObject += "{\"x\":";
    // 301 closing braces: 300 for the nested objects and one for the element that holds them.
    deepObject += "1" + std::string(301, '}') + "]";
    EXPECT_FALSE(ServerApiBridge::ParseResources(engine::JSONNode::Parse(deepObject)).has_value());
    std::string large = "[";
    // An element takes at most 38 characters at these sizes, so 5 MiB holds roughly 140,000 of
    // them, well over the 100,000 checked below.
    for (int i = 0; large.size() < 5 * 1024 * 1024; ++i) {
        large += (i ? "," : "") + std::string("{\"_id\":\"youtube:v") + std::to_string(i) + "\",\"title\":\"t\"}";
    }
    large += "]";
    auto big = ServerApiBridge::ParseResources(engine::JSONNode::Parse(large));
    ASSERT_TRUE(big.has_value());
    EXPECT_GT(big->size(), 100000u);
}

}  // namespace
