/*
 * Runs the Vimeo bridge with scripts loaded from the test server and compares two traces of each
 * call: the short text gathered by Reports and the requests the server saw. The tests cover how
 * keywords and a type become a query, how streams and refusals are reported, which operations
 * throw, and what happens to a request made before the bridge is enabled. Work finishes over later
 * frames, so each asynchronous check waits through Finish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "net/fetch/GeneralFetcher.h"
#include "sources/vimeo/VimeoApiBridge.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/sources/common/BridgeReports.h"
#include "tests/sources/common/SentRequests.h"
#include "tests/sources/fetchers/ServedScriptLoader.h"

namespace corvalin::testing {
namespace {

class VimeoApiBridgeTest : public ApiTest {
protected:
    // The services are registered before the bridge is added, so they are in the container by the
    // time the component is enabled.
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        ASSERT_TRUE(loader->LoadServed(server()));
        Container::RegisterInstance<IFetcher>(std::make_shared<GeneralFetcher>());
        Container::RegisterInstance<IRemoteScriptLoader>(loader);
        Container::RegisterInstance<INetworkingManager>(manager);
        bridge = engine::GameObject::Create("VimeoApiBridge")->AddComponent<VimeoApiBridge>();
    }
    // The limit turns a report that does not arrive into a false result, so a test fails instead
    // of hanging.
    bool Finish(const Reports& reports) { return TickUntil([&] { return reports.finished; }, 20000); }

    std::shared_ptr<ServedScriptLoader> loader = std::make_shared<ServedScriptLoader>();
    VimeoApiBridge* bridge = nullptr;
};

TEST_F(VimeoApiBridgeTest, KeywordsBecomeTheScriptsQuery) {
    struct Case {
        std::string keywords;
        int type;
        int count;
        std::string path;   // of the one request the script made
        std::string query;  // its "q", "(none)" for the list
        std::string reports;
    };
    // Types 2, 3 and 4 put "360 " before the keywords and type 1 puts "3D "; types 0 and 7 change
    // nothing. The choice between search and plain list depends on the finished query: empty
    // keywords with type 1 still search for "3D ", trailing space included, while with type 0
    // nothing is left and the list is asked for. The number after C is the count of entries
    // delivered, and 0 is a success, not a failure.
    const Case cases[] = {
        {"surf", 2, 10, "/video/vimeo/search", "360 surf", "L C0"},
        {"surf", 4, 10, "/video/vimeo/search", "360 surf", "L C0"},
        {"surf", 0, 10, "/video/vimeo/search", "surf", "L C0"},
        {"360", 0, 10, "/video/vimeo/search", "360", "L C2"},
        {"", 1, 10, "/video/vimeo/search", "3D ", "L C0"},
        {"", 0, 3, "/video/vimeo/videos", "(none)", "L C3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keywords + " " + std::to_string(c.type));
        // Cleared for each case, as exactly one request is expected afterwards.
        server().ClearRequests();
        Reports reports;
        bridge->RequestListOfVideos(VideoByKeywordsRequestParams{c.keywords, c.count, c.type}, reports.ForItems());
        ASSERT_TRUE(Finish(reports));
        EXPECT_EQ(reports.text, c.reports);
        auto sent = server().requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, c.path);
        EXPECT_EQ(Param(sent[0], "q"), c.query);
        EXPECT_EQ(Param(sent[0], "skip"), "0");
        EXPECT_EQ(Param(sent[0], "limit"), std::to_string(c.count));
    }
    // Types the table does not use are checked on the function itself, without a request.
    EXPECT_EQ(VimeoApiBridge::Query("a", 3), "360 a");
    EXPECT_EQ(VimeoApiBridge::Query("a", 7), "a");
}

TEST_F(VimeoApiBridgeTest, StreamsAndRefusals) {
    Reports streams;
    bridge->RequestVideo(VideoRequestParams("76979871"), streams.ForStreams());
    ASSERT_TRUE(Finish(streams));
    EXPECT_EQ(streams.text, "L C2");
    ASSERT_EQ(streams.streams.size(), 2u);
    EXPECT_EQ(streams.streams[0]->Width(), 3840) << "as the script gave them";

    // The counter keeps running through the test, so the check below compares with this starting
    // value.
    const int lookups = loader->lookups;
    server().ClearRequests();
    appLogLines.clear();
    Reports empty;
    bridge->RequestVideo(VideoRequestParams(""), empty.ForStreams());
    ASSERT_TRUE(Finish(empty));
    // Gives a second report or a late log line time to show up before the counts are checked.
    Frames(3);
    // There is no L before the F: the empty id is refused before any loading starts. The unknown
    // id further down gives "L F", as its script does run.
    EXPECT_EQ(empty.text, "F");
    EXPECT_EQ(loader->lookups, lookups) << "no script";
    EXPECT_TRUE(server().requests().empty());
    ASSERT_EQ(appLogLines.size(), 1u);
    EXPECT_EQ(appLogLines[0].message, "Couldn't load streams for empty video identifier");

    Reports unknown;
    bridge->RequestVideo(VideoRequestParams("404"), unknown.ForStreams());
    ASSERT_TRUE(Finish(unknown));
    EXPECT_EQ(unknown.text, "L F");

    Reports none;
    // Unsupported operations throw straight from the call, so the caller gets an exception and no
    // report at all.
    EXPECT_THROW(bridge->RequestPlaylists(PlaylistRequestParams{"u", 1, 0}, none.ForItems()), engine::NotImplementedException);
    EXPECT_THROW(bridge->RequestListOfVideos(VideoByPlaylistRequestParams{"p", 1}, none.ForItems()),
                 engine::NotImplementedException);
    EXPECT_THROW(bridge->RequestStream(StreamRequestParams{}, none.ForStream()), engine::NotImplementedException);
    EXPECT_THROW(bridge->GetVideoByProvider("q", 1, 0, "", none.ForItems()), engine::NotImplementedException);
    EXPECT_EQ(none.text, "") << "an unsupported operation reports nothing";

    Reports composite;
    CompositedVideolistRequestParams params;
    params.query = "360";
    params.count = 5;
    // A composited list does not throw like the operations above: it starts and then fails through
    // its reports, even with a query that the keyword search can serve.
    bridge->RequestCompositedVideolist(params, composite.ForItems());
    ASSERT_TRUE(Finish(composite));
    EXPECT_EQ(composite.text, "L F");
}

TEST_F(VimeoApiBridgeTest, ARequestBeforeTheFirstEnableReportsAfterIt) {
    engine::GameObject* object = engine::GameObject::Create("VimeoLater");
    // The object is made inactive before the component is added; otherwise the bridge would be
    // enabled at once and there would be nothing to wait for.
    object->SetActive(false);
    auto* later = object->AddComponent<VimeoApiBridge>();
    Reports reports;
    later->RequestListOfVideos(VideoByKeywordsRequestParams{"", 2, 0}, reports.ForItems());
    Frames(10);
    EXPECT_EQ(reports.text, "") << "waits for the container";
    EXPECT_TRUE(server().requests().empty());
    // Enabling the object is enough: the request made earlier was kept and now runs without being
    // repeated.
    object->SetActive(true);
    ASSERT_TRUE(Finish(reports));
    EXPECT_EQ(reports.text, "L C2");
}

}  // namespace
}  // namespace corvalin::testing
