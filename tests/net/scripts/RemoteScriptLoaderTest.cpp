/*
 * Checks where RemoteScriptLoader takes its scripts from: the built-in resource, the cached file
 * or a download. The fixture points the data folder at a temporary folder and the static address
 * at the shared server, and Loaded runs one load to its end. A load resolves even when the
 * download fails, so the tests tell the outcomes apart by origin, script count, cache file,
 * request log and error lines.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/ServiceAddresses.h"
#include "devservices/VideoService.h"
#include "engine/io/File.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Resources.h"
#include "net/scripts/RemoteScriptLoader.h"
#include "tests/net/scripts/ScriptTestSupport.h"

namespace corvalin::testing {
namespace {

// Used both to script replies and to count downloads, so it must equal the path the loader asks
// for; with another path the scripted replies would go unused and the count would stay at zero.
constexpr const char* SCRIPTS_PATH = "/static/apps/dynamic-scripts/fetchers.json";

// Fails every fetch, counting them.
class RaisingFetcher : public IFetcher {
public:
    FetchResponse Fetch(const FetchRequest&) override {
        ++calls;
        throw engine::IOException("boom");
    }
    std::atomic<int> calls{0};
};

class RemoteScriptLoaderTest : public ScriptTest {
protected:
    // The data path and the static address are shared by the whole process. Their old values are
    // saved before being replaced and put back in TearDown, or later tests would use this test's
    // folder and address.
    void SetUp() override {
        ScriptTest::SetUp();
        _previousData = engine::Application::persistentDataPath();
        _previousStatic = ServiceAddresses::StaticContentBase;
        engine::Application::SetPersistentDataPath(folder.path());
        ServiceAddresses::StaticContentBase = server().staticBaseUrl();
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath(_previousData);
        ServiceAddresses::StaticContentBase = _previousStatic;
        ScriptTest::TearDown();
    }

    // A loader over the real fetcher after its load.
    std::shared_ptr<RemoteScriptLoader> Loaded(std::shared_ptr<IFetcher> fetcher = std::make_shared<GeneralFetcher>()) {
        auto loader = std::make_shared<RemoteScriptLoader>(std::move(fetcher));
        engine::Promise<> load = loader->LoadFromRemote();
        // Settling covers rejection as well, so the Then handler below is what proves that the
        // load resolved. EXPECT is used because the ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(FramesUntilSettled(load));
        bool resolved = false;
        load.Then([&resolved] { resolved = true; });
        EXPECT_TRUE(resolved);
        return loader;
    }
    std::string CachePath() const { return folder.path() + "/fetchers.json"; }
    std::size_t ScriptDownloads() const {
        std::size_t count = 0;
        for (const auto& request : server().requests()) count += request.path == SCRIPTS_PATH;
        return count;
    }
    // Counted from the resource itself, so adding a built-in script does not break the tests that
    // compare counts.
    static std::size_t BuiltInCount() {
        return RemoteScriptLoader::ParseScriptsFile(*engine::Resources::LoadText("DynamicScripts"), nullptr)->size();
    }
    void ReplyWith(int status, const std::string& body) {
        devservices::ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = "application/json";
        // The reply serves one request and then the server's own file is back. The offline test
        // relies on this when its last load downloads normally after the 500.
        reply.times = 1;
        server().ScriptReply("GET", SCRIPTS_PATH, reply);
    }

    testsupport::TempFolder folder;

private:
    std::string _previousData;
    std::string _previousStatic;
};

TEST_F(RemoteScriptLoaderTest, FirstStartMergesAndCachesTheDownloadThenLaterStartsUseTheCache) {
    // This loader has not loaded anything, yet it already answers with the built-in scripts and
    // their production address.
    RemoteScriptLoader builtIn(std::make_shared<GeneralFetcher>());
    EXPECT_EQ(builtIn.origin(), RemoteScriptLoader::Origin::BuiltIn);
    EXPECT_NE(builtIn.GetScriptForSource("Youtube:streams").Content().find("https://video.corvalin.com/"),
              std::string::npos);

    auto first = Loaded();
    EXPECT_EQ(first->origin(), RemoteScriptLoader::Origin::Download);
    // The download has the same ids as the built-ins, so the count stays put; the server's address
    // in the script text is what shows that the entries were replaced.
    EXPECT_EQ(first->Count(), BuiltInCount());
    ScriptCommand youtube = first->GetScriptForSource("Youtube:streams");
    EXPECT_EQ(youtube.FunctionName(), "execute");
    EXPECT_NE(youtube.Content().find(server().videoBaseUrl()), std::string::npos);
    auto served = server().fixtures().Read("static/apps/dynamic-scripts/fetchers.json");
    // The cache holds the downloaded text unchanged, not a rewritten form of the merged table.
    EXPECT_EQ(engine::File::ReadAllText(CachePath()),
              devservices::VideoService::WithVideoBase(*served, server().videoBaseUrl()));
    EXPECT_EQ(ScriptDownloads(), 1u);

    server().ClearRequests();
    auto second = Loaded();
    EXPECT_EQ(second->origin(), RemoteScriptLoader::Origin::Cache);
    EXPECT_EQ(ScriptDownloads(), 0u);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_THROW(second->GetScriptForSource("Dailymotion:streams"), engine::KeyNotFoundException);
}

TEST_F(RemoteScriptLoaderTest, NewIdsAreAddedAndBuiltInsTheFileLacksStay) {
    // One new id raises the count by one, and Vimeo:list, which this file lacks, keeps its
    // built-in text: a download is merged into the table and does not replace it.
    ReplyWith(200, R"({"Extra:streams": "function execute() { return {}; }"})");
    auto loader = Loaded();
    EXPECT_EQ(loader->Count(), BuiltInCount() + 1);
    EXPECT_EQ(loader->GetScriptForSource("Extra:streams").Content(), "function execute() { return {}; }");
    EXPECT_NE(loader->GetScriptForSource("Vimeo:list").Content().find("https://video.corvalin.com/"), std::string::npos);
}

TEST_F(RemoteScriptLoaderTest, OfflineAndErrorRepliesAreQuietAndTheNextStartDownloads) {
    ServiceAddresses::StaticContentBase = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/";
    auto offline = Loaded();
    EXPECT_EQ(offline->origin(), RemoteScriptLoader::Origin::BuiltIn);
    ServiceAddresses::StaticContentBase = server().staticBaseUrl();
    ReplyWith(500, "down");
    auto failing = Loaded();
    EXPECT_EQ(failing->origin(), RemoteScriptLoader::Origin::BuiltIn);
    // Neither failure may leave a cache file, since the next start would then report Cache as its
    // origin and skip the download.
    EXPECT_FALSE(engine::File::Exists(CachePath()));
    EXPECT_TRUE(ErrorLines().empty());

    auto next = Loaded();
    EXPECT_EQ(next->origin(), RemoteScriptLoader::Origin::Download);
    EXPECT_TRUE(engine::File::Exists(CachePath()));
}

TEST_F(RemoteScriptLoaderTest, DownloadsThatAreNotTheFormatAreLoggedAndNeverCached) {
    struct Case {
        std::string body;
        std::string logged;
    };
    // With a cap of 200 bytes, the third body is too large: 21 bytes before the filler, 300 of
    // filler and 2 after it make 323. The first two stay below the cap and fail on their content.
    ScriptSettings small;
    small.maxScriptsFileBytes = 200;
    ScopedScriptSettings cap(small);
    const Case cases[] = {
        {R"({"Youtube:streams": 5})", "Cannot parse remote file content: the value of \"Youtube:streams\" is not a text"},
        {R"(["function execute() {}"])", "Cannot parse remote file content: the file is not one JSON object"},
        {R"({"Youtube:streams": ")" + std::string(300, 'x') + "\"}",
         "Cannot parse remote file content: the file is larger than 200 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        // All cases share one fixture, so the log is emptied to make the single error line belong
        // to this case.
        appLog.clear();
        ReplyWith(200, c.body);
        auto loader = Loaded();
        EXPECT_EQ(loader->origin(), RemoteScriptLoader::Origin::BuiltIn);
        EXPECT_EQ(loader->Count(), BuiltInCount());
        EXPECT_FALSE(engine::File::Exists(CachePath()));
        auto errors = ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].tag, "RemoteScriptLoader");
        EXPECT_EQ(errors[0].message, c.logged);
        server().ClearScriptedReplies();
    }
    std::string error;
    EXPECT_FALSE(RemoteScriptLoader::ParseScriptsFile("{\"a\": \"b\"", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RemoteScriptLoaderTest, ATruncatedCacheIsFetchedAgainInTheSameLoad) {
    // The cached text stops inside a string, so it cannot be parsed. The load must go on to the
    // download by itself and leave a cache that parses again.
    engine::File::WriteAllText(CachePath(), "{\"Youtube:streams\": \"function exec");
    auto loader = Loaded();
    EXPECT_EQ(loader->origin(), RemoteScriptLoader::Origin::Download);
    EXPECT_EQ(ScriptDownloads(), 1u);
    EXPECT_TRUE(RemoteScriptLoader::ParseScriptsFile(engine::File::ReadAllText(CachePath()), nullptr));
}

TEST_F(RemoteScriptLoaderTest, AFailingLoadResetsToTheBuiltInsAndResolves) {
    auto fetcher = std::make_shared<RaisingFetcher>();
    auto raising = Loaded(fetcher);
    // One call means that a raised error is not retried within the load. Unlike an offline start,
    // it is logged.
    EXPECT_EQ(fetcher->calls, 1);
    EXPECT_EQ(raising->Count(), BuiltInCount());
    auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Error on loading remote file: boom");

    // A plain http host that is not this machine is never asked.
    ServiceAddresses::StaticContentBase = "http://static.example.com/";
    // The same fetcher is reused, so a count still at 1 shows that the address is checked before
    // any fetch. The log also still holds the first load's line, hence back().
    auto insecure = Loaded(fetcher);
    EXPECT_EQ(fetcher->calls, 1);
    EXPECT_EQ(ErrorLines().back().message, "Error on loading remote file: the scripts host must be reached over https");
}

TEST_F(RemoteScriptLoaderTest, OnlyHttpsOrLoopbackAddressesAreAllowed) {
    // The scheme is matched without regard to case, and plain http passes for loopback hosts
    // alone. The host must match as a whole: a longer name that begins with a loopback address, a
    // user part before it, or text after the closing bracket is refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://static.corvalin.com/a", true}, {"HTTPS://x/", true},           {"http://127.0.0.1:8080/a", true},
        {"http://localhost/a", true},            {"http://[::1]:9/a", true},     {"http://static.corvalin.com/", false},
        {"http://127.0.0.1.evil.com/", false},   {"http://user@127.0.0.1/", false}, {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},           {"http://[::1].evil/", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(RemoteScriptLoader::IsAllowedAddress(url), allowed) << url;
}

// The built-in set is the served set with the production address.
TEST_F(RemoteScriptLoaderTest, BuiltInScriptsAreTheServedScriptsForProduction) {
    auto served = server().fixtures().Read("static/apps/dynamic-scripts/fetchers.json");
    ASSERT_TRUE(served);
    // The comparison is exact, so an edit to the built-in scripts needs the same edit in the
    // served file, down to the whitespace.
    EXPECT_EQ(*engine::Resources::LoadText("DynamicScripts"),
              devservices::VideoService::WithVideoBase(*served, "https://video.corvalin.com/"));
}

}  // namespace
}  // namespace corvalin::testing
