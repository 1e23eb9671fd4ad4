#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/async/AppLog.h"
#include "core/startup/Initialization.h"
#include "core/startup/InitializationPlatformComponent.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class StartupHostTest : public corvalin::testing::EngineTest {};

TEST_F(StartupHostTest, OpeningThePlatformSceneRunsStartUpToTheMainScene) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        std::istringstream script("frames 2\n");
        ASSERT_EQ(host.Run(script), 0);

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
    int loadedAt = -1;
    const auto lines = Lines(out.str());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto at = lines[i].find("loading text: ");
        if (at != std::string::npos) loading.push_back(lines[i].substr(at + 14));
        if (lines[i].find("log I Loaded scene: Main") != std::string::npos) loadedAt = static_cast<int>(loading.size());
    }
    std::vector<std::string> expected;
    for (int p : {9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}) {
        expected.push_back("\"Loading...: " + std::to_string(p) + "%\"");
        // The built-in skybox chosen at the first start is ready at once.
        if (p == 18) expected.push_back("\"Loading skybox: 100%\"");
    }
    EXPECT_EQ(loading, expected) << out.str();
    EXPECT_EQ(loadedAt, 6) << "the main scene loads after step 5 and before step 6";
    EXPECT_NE(out.str().find("app W HostTest: shown by the host"), std::string::npos) << out.str();
}

}  // namespace
