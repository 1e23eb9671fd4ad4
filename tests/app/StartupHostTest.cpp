/*
 * Runs the desktop host from a short script and checks start-up by the lines it prints and the
 * state it leaves. Most tests go through Run, which builds a host, plays the script, destroys the
 * host and then empties the container, so that several runs in one test behave like separate
 * processes. What carries over between such runs is the data folder and, with OnSharedServices,
 * the server that holds the accounts. The scene test builds its host directly instead, because it
 * has to look up live engine objects before the host goes away.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/async/AppLog.h"
#include "core/startup/AppState.h"
#include "core/startup/Initialization.h"
#include "core/startup/InitializationPlatformComponent.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

// Line ends are dropped and a final newline adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class StartupHostTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        corvalin::AppState::ResetForTests();
    }
    void TearDown() override {
        corvalin::AppState::ResetForTests();
        EngineTest::TearDown();
    }
    // One run of the host over `options` with `script`; its output.
    // One run of the host over `options` with `script`, as one process would make it; its output.
    static std::string Run(corvalin::host::HostOptions options, const std::string& script = "wait 2\n") {
        std::ostringstream out;
        {
            corvalin::host::DesktopHost host(std::move(options), out);
            std::istringstream input(script);
            EXPECT_EQ(host.Run(input), 0);
        }
        corvalin::Container::ResetForTests();
        return out.str();
    }
    // The host's options for a data folder, talking to the shared services (which outlive a run,
    // with their accounts).
    static corvalin::host::HostOptions OnSharedServices(const std::string& dataDir) {
        corvalin::host::HostOptions options{dataDir, ""};
        // With the embedded services switched off, the account lives on the shared server and is
        // still there when a second host starts.
        options.embeddedServices = false;
        options.apiBase = testsupport::SharedDevServer().apiBaseUrl();
        options.staticBase = testsupport::SharedDevServer().staticBaseUrl();
        return options;
    }
    // Matches a whole printed line: "] " ends the time stamp in front and the newline rules out
    // longer lines that merely begin the same way.
    static bool Shows(const std::string& out, const std::string& line) {
        return out.find("] " + line + "\n") != std::string::npos;
    }
};

TEST_F(StartupHostTest, OpeningThePlatformSceneRunsStartUpToTheMainScene) {
    std::ostringstream out;
    {
        // Declared before the host, so it is destroyed after it and the data folder exists for the
        // host's whole life.
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        // Start-up waits for the device account's login on the way to the main scene.
        std::istringstream script("wait 3\n");
        ASSERT_EQ(host.Run(script), 0);

        // These lookups stay inside the block, while the host is still there.
        auto* platform = engine::FindObjectOfType<corvalin::InitializationPlatformComponent>();
        ASSERT_NE(platform, nullptr);
        EXPECT_TRUE(platform->Presenter()->MainViewAvailable());
        EXPECT_NE(engine::SceneManager::GetSceneByName("Main"), nullptr);
        EXPECT_NE(engine::GameObject::Find("AsyncManager"), nullptr);
        EXPECT_NE(engine::GameObject::Find("Recenter"), nullptr) << "the main scene was started";
        // An app log line reaches the host's output.
        corvalin::AppLog::w("HostTest", "shown by the host");
    }
    std::vector<std::string> loading;
    // Holds how many loading texts had been printed when the scene's log line appeared; -1 means
    // that line never came.
    int loadedAt = -1;
    const auto lines = Lines(out.str());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto at = lines[i].find("loading text: ");
        // 14 is the length of "loading text: ", so only the quoted text is kept.
        if (at != std::string::npos) loading.push_back(lines[i].substr(at + 14));
        if (lines[i].find("log I Loaded scene: Main") != std::string::npos) loadedAt = static_cast<int>(loading.size());
    }
    std::vector<std::string> expected;
    // Eleven steps as whole percentages rounded down: step 1 is 100/11 = 9, step 5 is 500/11 = 45,
    // step 11 is 100.
    for (int p : {9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}) {
        expected.push_back("\"Loading...: " + std::to_string(p) + "%\"");
        // The built-in skybox chosen at the first start is ready at once.
        if (p == 18) expected.push_back("\"Loading skybox: 100%\"");
    }
    expected.push_back("\"Welcome!\"");
    EXPECT_EQ(loading, expected) << out.str();
    // Six texts come first: 9%, 18%, the skybox line, 27%, 36% and 45%. The skybox line is why the
    // count is 6 after step 5.
    EXPECT_EQ(loadedAt, 6) << "the main scene loads after step 5 and before step 6";
    EXPECT_NE(out.str().find("app W HostTest: shown by the host"), std::string::npos) << out.str();
}

// Both runs get the same data folder and the same server. The second must therefore find its
// account again; a new registration would mean that the first start's login was not kept.
TEST_F(StartupHostTest, AFirstStartRegistersTheDeviceAccountAndASecondOneLogsItBackIn) {
    testsupport::TempFolder temp;
    std::string first = Run(OnSharedServices(temp.path()));
    EXPECT_TRUE(Shows(first, "account: registered a device account")) << first;
    EXPECT_TRUE(Shows(first, "account: Anonimous")) << first;
    EXPECT_LT(first.find("account: registered"), first.find("account: Anonimous"));

    std::string second = Run(OnSharedServices(temp.path()));
    EXPECT_TRUE(Shows(second, "account: Anonimous")) << second;
    EXPECT_FALSE(Shows(second, "account: registered a device account")) << second;
    // Searched as a bare prefix, since the offline line goes on with a reason in brackets and
    // Shows would need the full text.
    EXPECT_EQ(second.find("account: offline"), std::string::npos) << second;
}

TEST_F(StartupHostTest, WithThePhonesFacebookLoginTheAccountIsLinked) {
    testsupport::TempFolder temp;
    corvalin::host::HostOptions options{temp.path(), ""};
    options.facebookLogin = true;
    std::string out = Run(options);
    EXPECT_TRUE(Shows(out, "facebook: logged in on the phone")) << out;
    EXPECT_TRUE(Shows(out, "account: WithProvider")) << out;
    EXPECT_TRUE(Shows(out, "account: facebook linked")) << out;
    // Both lines were found above, so comparing their positions really compares their order.
    EXPECT_LT(out.find("account: Anonimous"), out.find("account: WithProvider")) << "the login, then the link";
}

TEST_F(StartupHostTest, AnUnreachableApiGivesOfflineWorkAndStartUpStillFinishes) {
    testsupport::TempFolder temp;
    corvalin::host::HostOptions options{temp.path(), ""};
    options.apiBase = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/api/";
    // Before the connectivity checker's first look at the phone's network, 2 s in, which rewrites
    // the flag from the phone's own connection state.
    std::string out = Run(options, "wait 1.5\n");
    EXPECT_TRUE(Shows(out, "account: offline (0: Cannot connect to destination host)")) << out;
    EXPECT_TRUE(Shows(out, "loading text: \"Loading...: 100%\"")) << out;
    EXPECT_TRUE(Shows(out, "initialized")) << out;
    EXPECT_TRUE(corvalin::AppState::WorkOffline());
}

}  // namespace
