// The whole start as the host composes it: the real service links against devservices, or with
// no services at all, down to the first window, the welcome text and the end of start-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/startup/AppState.h"
#include "tests/support/EngineFixture.h"
#include "ui/navigation/CommonNavigation.h"
#include "tests/support/NetTestSupport.h"

namespace {

// AppState and CommonNavigation::RoutingOverride are process-wide statics that outlive any one
// host, so the fixture clears AppState on both sides of a test and the override after it. Without
// that, a test could pass or fail on what an earlier one left behind.
class StartRoutingHostTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        corvalin::AppState::ResetForTests();
    }
    void TearDown() override {
        corvalin::AppState::ResetForTests();
        corvalin::CommonNavigation::RoutingOverride = corvalin::RoutingOverrideValue::None;
        EngineTest::TearDown();
    }
    // One run of the host with the embedded services; `phone` sets the phone up before the start.
    std::string Run(corvalin::host::HostOptions options, const std::string& script,
                    const std::function<void(android_side::Device&)>& phone = {}) {
        // Declared outside the inner block so that the text can still be read once the host is
        // destroyed.
        std::ostringstream out;
        {
            corvalin::host::DesktopHost host(std::move(options), out);
            if (phone) phone(host.device());
            std::istringstream input(script);
            EXPECT_EQ(host.Run(input), 0);
            // Read while the host still exists and kept in the fixture, so a test can check it
            // after Run has returned.
            initialized = corvalin::AppState::IsInitialized();
        }
        // The container is emptied only after the block has destroyed the host, so a second Run in
        // the same test starts with no registrations from the first.
        corvalin::Container::ResetForTests();
        return out.str();
    }
    corvalin::host::HostOptions Options() { return {temp.path(), ""}; }
    // The simulated time of the first line holding `text`; -1 when there is none.
    static double TimeOf(const std::string& out, const std::string& text) {
        // Finds the text, goes back to the nearest '[' and parses the number behind it: "[1.25]
        // window opened: MainWindow" gives 1.25. For "] initialized" the match begins at the
        // bracket that closes the time, so the search back still lands on the same line's '['.
        std::size_t at = out.find(text);
        if (at == std::string::npos) return -1;
        std::size_t start = out.rfind('[', at);
        double seconds = -1;
        std::sscanf(out.c_str() + start + 1, "%lf", &seconds);
        return seconds;
    }

    testsupport::TempFolder temp;
    bool initialized = false;
};

TEST_F(StartRoutingHostTest, AStartWithoutLaunchDataOpensTheMainWindowWelcomesAndFinishesAfterTheLogoTime) {
    std::string out = Run(Options(), "wait 5\n");
    const double full = TimeOf(out, "loading text: \"Loading...: 100%\"");
    const double mainWindow = TimeOf(out, "window opened: MainWindow");
    const double welcome = TimeOf(out, "loading text: \"Welcome!\"");
    const double done = TimeOf(out, "] initialized");
    // A missing line yields -1, which would slip through the comparisons below: with welcome at -1
    // and done at 2 the difference would be 3. Hence these hard checks come first.
    ASSERT_GE(full, 0) << out;
    ASSERT_GE(mainWindow, 0) << out;
    ASSERT_GE(welcome, full) << out;
    ASSERT_GE(done, 0) << out;
    EXPECT_LE(mainWindow, welcome) << "the first window opens before the welcome text";
    // The 1e-6 absorbs floating-point error in subtracting two parsed times.
    EXPECT_GE(done - welcome, 1.0 - 1e-6) << "initialised only after the welcome time";
    EXPECT_TRUE(initialized);
    EXPECT_EQ(out.find("app E LoginManager"), std::string::npos) << out;
    EXPECT_EQ(out.find("warning shown"), std::string::npos) << out;
}

TEST_F(StartRoutingHostTest, OfflineTheStartStillReachesTheMainSceneAndWarnsAfterTheWelcomeText) {
    // Offline in two ways at once: the API address has no listener, and the phone itself reports
    // no connection.
    auto options = Options();
    options.embeddedServices = false;
    options.apiBase = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/api/";
    std::string out = Run(options, "wait 5\n", [](android_side::Device& phone) { phone.Network().SetConnected(false); });
    EXPECT_NE(out.find("app E LoginManager: "), std::string::npos) << out;
    EXPECT_GE(TimeOf(out, "loading text: \"Loading...: 100%\""), 0) << out;
    EXPECT_GE(TimeOf(out, "window opened: MainWindow"), 0) << out;
    const double welcome = TimeOf(out, "loading text: \"Welcome!\"");
    const double warning = TimeOf(out, "warning shown: No internet connection.");
    ASSERT_GE(welcome, 0) << out;
    EXPECT_GE(warning, welcome + 1.0 - 1e-6) << out;
    EXPECT_TRUE(initialized);
    // Run resets the container but not AppState, so the flag set during the start can still be
    // read here; TearDown clears it.
    EXPECT_TRUE(corvalin::AppState::WorkOffline());
}

TEST_F(StartRoutingHostTest, TheTextsFollowTheDeviceLanguageWithEnglishForAnUnknownOne) {
    // Both runs use the fixture's one temp folder, so the second start finds the data of the first
    // and must still follow the language set on its own phone.
    std::string russian = Run(Options(), "wait 4\n", [](android_side::Device& phone) { phone.Language().SetLanguage("ru"); });
    EXPECT_NE(russian.find("app D Language: ru"), std::string::npos) << russian;
    EXPECT_NE(russian.find("loading text: \"Добро пожаловать!\""), std::string::npos) << russian;

    std::string unknown = Run(Options(), "wait 4\n", [](android_side::Device& phone) { phone.Language().SetLanguage("xx"); });
    EXPECT_NE(unknown.find("loading text: \"Welcome!\""), std::string::npos) << unknown;
}

TEST_F(StartRoutingHostTest, TheLaunchOptionsOpenTheirWindowOnTheRealStart) {
    // Each row fills in the launch options of a fresh HostOptions and names the line that proves
    // its window opened.
    const struct {
        std::function<void(corvalin::host::LaunchOptions&)> set;
        const char* window;
    } cases[] = {
        {[](auto& l) {
             l.videoId = "youtube:x";
             l.videoMode = 8;
             l.videoTitle = "Falls";
         },
         "window opened: VideoPlayerWindow"},
        {[](auto& l) { l.imagePath = "/sdcard/DCIM/pano.jpg"; }, "window opened: PhotoViewerWindow"},
        {[](auto& l) { l.buildWindow = "youtube360"; }, "window opened: YoutubeAppsPlaylists360"},
        {[](auto& l) { l.buildWindow = "browser"; }, "window opened: BrowserWindow"},
    };
    for (const auto& c : cases) {
        auto options = Options();
        c.set(options.launch);
        std::string out = Run(options, "wait 3\n");
        EXPECT_NE(out.find(c.window), std::string::npos) << out;
        EXPECT_TRUE(initialized) << c.window;
        // SetUp and TearDown run once around the whole test, not once per row. Without this reset
        // a later row could read IsInitialized as true from an earlier start, or be routed by an
        // earlier override.
        corvalin::AppState::ResetForTests();
        corvalin::CommonNavigation::RoutingOverride = corvalin::RoutingOverrideValue::None;
    }
}

}  // namespace
