/*
 * Loads a Configuration over a temporary data folder and checks the values it reports, the cache
 * file it leaves and the errors it logs. A case sets a reply in the fetcher, builds a
 * Configuration on it and calls Load, which steps engine frames until the promise of Init settles.
 * Log messages under the tag of RemoteConfiguration gather in errors, which spans every load of
 * one case. The fixture at the end runs the same steps through the real fetcher against a local
 * server, so it swaps the global base address and has to put it back.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/config/Configuration.h"
#include "core/config/ServiceAddresses.h"
#include "core/di/Container.h"
#include "engine/kernel/Application.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

using namespace corvalin;
namespace fs = std::filesystem;

namespace {

// Answers every fetch with the set reply and counts the calls.
class ScriptedFetcher : public IFetcher {
public:
    FetchResponse Fetch(const FetchRequest& request) override {
        // The count shows whether a load went to the fetcher at all, which is how a case tells a
        // cached start from a download.
        ++calls;
        lastUrl = request.Url();
        return FetchResponse(request, body, status);
    }
    int status = 200;
    std::string body = "{}";
    // Atomic, so a call counted on a worker thread can be read by the test on its own thread.
    std::atomic<int> calls{0};
    std::string lastUrl;
};

class ConfigurationTest : public corvalin::testing::EngineTest {
protected:
    // The data path is set and the AsyncManager created before a case builds a Configuration,
    // because loading needs both the folder and the frame-driven manager.
    void SetUp() override {
        EngineTest::SetUp();
        folder = fs::path(temp.path());
        engine::Application::SetPersistentDataPath(folder.string());
        AsyncManager::Create();
        AppLog::SetListener([this](AppLogLevel, const std::string& tag, const std::string& m) {
            // Other tags are dropped so that a case can expect an exact number of configuration
            // errors.
            if (tag == RemoteConfiguration::TAG) errors.push_back(m);
        });
    }
    // The listener captures this fixture, so it is removed before the engine is torn down and
    // before the members it writes to are destroyed.
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    // Runs Init and the frames until its promise settles.
    void Load(Configuration& configuration) {
        bool done = false;
        configuration.Init().Then([&] { done = true; });
        // The worker runs in real time: step frames until it has ended (5 s at most).
        for (int i = 0; i < 5000 && !done; ++i) {
            Frames(1);
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion returns from Load alone, so the calling test body carries on after the
        // failure is recorded.
        ASSERT_TRUE(done);
    }
    // This must match the file name the configuration uses in the persistent data path; otherwise
    // the checks for a missing cache would pass without testing anything.
    fs::path Cache() const { return folder / "remote-config.json"; }

    testsupport::TempFolder temp;  // one per test process: CTest runs cases side by side
    fs::path folder;
    std::vector<std::string> errors;
    std::shared_ptr<ScriptedFetcher> fetcher = std::make_shared<ScriptedFetcher>();
};

TEST_F(ConfigurationTest, DefaultsHoldBeforeTheLoadAndAfterAFailedDownload) {
    fetcher->status = 404;
    fetcher->body = "missing";
    Configuration configuration(fetcher);
    // Read before Init, so these are the built-in defaults.
    EXPECT_EQ(configuration.ZoltPageLimit(), 10000);
    EXPECT_FALSE(configuration.EnableTracking());
    EXPECT_TRUE(configuration.EnableYoutubeApp());
    Load(configuration);
    EXPECT_EQ(fetcher->lastUrl, ServiceAddresses::StaticContentBase + "config/remote-config-cardboard.json");
    // Fatal, because the next lines index errors[0], which must exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Error on loading remote configuration file: "), std::string::npos);
    // The logged text carries both the status and the reply body, here 404 and "missing".
    EXPECT_NE(errors[0].find("Request returned error: [404] missing"), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(Cache()));
    EXPECT_EQ(configuration.ZoltPageLimit(), 10000);
}

TEST_F(ConfigurationTest, OnlyValuesOfTheRightKindCountAndTheCacheServesTheNextStart) {
    // One valid boolean, one valid number and two values to be ignored: the empty video id leaves
    // the default id, and the string "false" leaves decks enabled.
    fetcher->body = R"({"enable_tracking": true, "zolt_page_limit": 50, "promo_video_id": "", "enable_decks": "false"})";
    {
        Configuration configuration(fetcher);
        Load(configuration);
        EXPECT_TRUE(configuration.EnableTracking());
        EXPECT_EQ(configuration.ZoltPageLimit(), 50);
        EXPECT_EQ(configuration.PromoVideoId(), RemoteConfiguration::DEFAULT_PROMO_VIDEO_ID);
        EXPECT_TRUE(configuration.EnableDecks()) << "a string is not a boolean";
        EXPECT_TRUE(fs::exists(Cache()));
    }
    // The reply now differs from the cached one, so tracking that stays on in the second start can
    // only come from the file.
    fetcher->body = R"({"enable_tracking": "true"})";
    Configuration second(fetcher);
    Load(second);
    EXPECT_EQ(fetcher->calls, 1) << "a second start reads the cache without a request";
    EXPECT_TRUE(second.EnableTracking());

    // Without the cache the third start has to fetch, and gets the string value, which leaves
    // tracking at its default of false.
    fs::remove(Cache());
    Configuration third(fetcher);
    Load(third);
    EXPECT_FALSE(third.EnableTracking()) << "the string \"true\" does not turn tracking on";
}

TEST_F(ConfigurationTest, BodiesAndCachesThatAreNotJsonLeaveNoCacheBehind) {
    // The status is still 200 here, so it is the parsing of the body that rejects the reply.
    fetcher->body = "<html>maintenance</html>";
    Configuration configuration(fetcher);
    Load(configuration);
    EXPECT_FALSE(fs::exists(Cache()));
    EXPECT_EQ(errors.size(), 1u);

    // The temporary stream is closed at the end of this statement, so the broken text is on disk
    // before the load reads it.
    std::ofstream(Cache()) << "{broken";
    // A valid reply is on offer, yet tracking stays off: a start that finds a broken cache keeps
    // the defaults and does not download in the same load.
    fetcher->body = R"({"enable_tracking": true})";
    Configuration afterBrokenCache(fetcher);
    Load(afterBrokenCache);
    EXPECT_FALSE(afterBrokenCache.EnableTracking());
    EXPECT_FALSE(fs::exists(Cache())) << "the broken cache is deleted so the next start downloads again";
}

// The body holds over 8192 bytes against a limit of 1024, so the download and parsing succeed and
// just the write to disk fails.
TEST_F(ConfigurationTest, ACacheWriteThatFailsLeavesNoFileBehindAndKeepsTheDownloadedValues) {
    // A file size limit below the body makes the write fail part way, as a full disk would.
    fetcher->body = R"({"enable_tracking": true, "padding": ")" + std::string(8192, 'x') + "\"}";
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write return an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Configuration configuration(fetcher);
    Load(configuration);
    // The limit and the handler belong to the whole process, so both are restored before the
    // checks, whose own output could otherwise hit the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Could not write file"), std::string::npos) << errors[0];
    EXPECT_TRUE(configuration.EnableTracking());
    EXPECT_TRUE(fs::is_empty(folder)) << "neither a cache nor a temporary file is left";
}

TEST_F(ConfigurationTest, ClientHeadersAndTheContainerFallback) {
    // One object is registered under IConfiguration alone; the lookups of the two narrower
    // interfaces below are answered through that key.
    Container::RegisterInstance<IConfiguration>(std::make_shared<Configuration>(fetcher));
    auto configuration = Container::GetInstance<IConfiguration>();
    const std::string& header = configuration->ClientPlatformHeader();
    // Comparing addresses shows that repeated calls return the same string object, not merely
    // equal text.
    EXPECT_EQ(&header, &configuration->ClientPlatformHeader());
    EXPECT_EQ(header, "corvalin-cardboard/" + engine::Application::identifier());
    EXPECT_EQ(configuration->ClientVersionNameHeader(), engine::Application::version());
    ASSERT_NE(Container::GetInstance<IRemoteConfiguration>(), nullptr);
    ASSERT_NE(Container::GetInstance<IPlatformConfiguration>(), nullptr);
    EXPECT_TRUE(Container::GetInstance<IPlatformConfiguration>()->HasPlatformSpecificOrigin());
    EXPECT_NE(Container::GetInstance<IPlatformConfiguration>()->PlatformInputOrigin(), nullptr);
}

}  // namespace

#include "net/fetch/GeneralFetcher.h"
#include "tests/support/NetTestSupport.h"

namespace {

// The same load against the local stand-in of the static content host, through the real fetcher.
class ConfigurationDevServicesTest : public ConfigurationTest {
protected:
    // The old base address is saved before it is overwritten, and the replies are cleared because
    // the server is shared between cases.
    void SetUp() override {
        ConfigurationTest::SetUp();
        previousBase = ServiceAddresses::StaticContentBase;
        ServiceAddresses::StaticContentBase = testsupport::SharedDevServer().staticBaseUrl();
        testsupport::SharedDevServer().ClearScriptedReplies();
    }
    void TearDown() override {
        testsupport::SharedDevServer().ClearScriptedReplies();
        ServiceAddresses::StaticContentBase = previousBase;
        ConfigurationTest::TearDown();
    }
    std::string previousBase;
};

TEST_F(ConfigurationDevServicesTest, TheFixtureLoadsAndA404LeavesNoCache) {
    {
        Configuration configuration(std::make_shared<GeneralFetcher>());
        Load(configuration);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(fs::exists(Cache()));
    }
    // With the cache left in place the second load would read it and not reach the scripted 404.
    fs::remove(Cache());
    devservices::ScriptedReply missing;
    missing.status = 404;
    missing.body = "Not Found";
    testsupport::SharedDevServer().ScriptReply("GET", "/static/config/remote-config-cardboard.json", missing);
    Configuration configuration(std::make_shared<GeneralFetcher>());
    Load(configuration);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Request returned error: [404] "), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(Cache()));
}

}  // namespace
