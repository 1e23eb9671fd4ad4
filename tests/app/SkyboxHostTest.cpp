/*
 * Starts the app twice on the same data folder to show that a chosen skybox is downloaded once and
 * then read from disc. The settings file is written before the first run, and the test's own
 * server logs the picture requests. Each run returns its output, from which the loading texts are
 * cut out and compared, while the request count is read from the server after each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "devservices/DevServer.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

// Collects the skybox progress texts in printed order. The offset 14 is the length of "loading
// text: ", so each result starts at the opening quote, as in "Loading skybox: 100%" with its
// quotes kept.
std::vector<std::string> LoadingTexts(const std::string& output) {
    std::vector<std::string> texts;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        auto at = line.find("loading text: \"Loading skybox: ");
        if (at != std::string::npos) texts.push_back(line.substr(at + 14));
    }
    return texts;
}

// The server's log keeps growing across runs, so this is a total since it was started, not a count
// for the latest run.
int SkyboxRequests(const devservices::DevServer& server) {
    auto requests = server.requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const devservices::LoggedRequest& r) {
        return r.path == "/static/skyboxes/night.jpg";
    }));
}

class SkyboxHostTest : public corvalin::testing::EngineTest {
protected:
    // One run of the host against the test's services, from start-up until the window opens.
    std::string Run() {
        std::ostringstream out;
        {
            corvalin::host::HostOptions options{folder.path(), ""};
            // The embedded services are switched off so that requests go to the fixture's server,
            // where they can be counted.
            options.embeddedServices = false;
            options.apiBase = server.apiBaseUrl();
            options.staticBase = server.staticBaseUrl();
            corvalin::host::DesktopHost host(options, out);
            std::istringstream script("wait 3\n");
            EXPECT_EQ(host.Run(script), 0);
        }
        corvalin::Container::ResetForTests();  // the next run starts a new app
        return out.str();
    }

    // Members rather than locals of Run, because the second start has to find the picture saved by
    // the first and the same request log.
    testsupport::TempFolder folder;
    devservices::DevServer server;
};

TEST_F(SkyboxHostTest, TheChosenSkyboxIsDownloadedAtTheFirstStartAndReadFromDiscAtTheNext) {
    // Has to come before Run, which takes both base addresses from the running server.
    server.Start();
    engine::File::WriteAllText(engine::Path::Combine(folder.path(), "userAppSettings.txt"),
                               R"({"_skyboxTitle":"Night","_viewDistance":3.0})");

    const std::string first = Run();
    EXPECT_NE(first.find("app D DownloadableSkybox: Downloading!"), std::string::npos) << first;
    const std::vector<std::string> progress = LoadingTexts(first);
    ASSERT_FALSE(progress.empty()) << first;
    EXPECT_EQ(progress.back(), "\"Loading skybox: 100%\"");
    EXPECT_LT(first.find("Loading skybox: 100%"), first.find("Loading...: 27%")) << "start-up waits for the picture";
    EXPECT_NE(first.find("skybox: Night"), std::string::npos) << first;
    EXPECT_EQ(SkyboxRequests(server), 1);
    EXPECT_TRUE(engine::File::Exists(engine::Path::Combine(folder.path(), "night.jpg")));

    const std::string second = Run();
    EXPECT_NE(second.find("app D DownloadableSkybox: Getting from disc!"), std::string::npos) << second;
    EXPECT_EQ(second.find("Downloading!"), std::string::npos);
    // Reading from disc gives just the two end values, with no steps in between.
    EXPECT_EQ(LoadingTexts(second), (std::vector<std::string>{"\"Loading skybox: 0%\"", "\"Loading skybox: 100%\""}));
    EXPECT_NE(second.find("skybox: Night"), std::string::npos) << second;
    // Still 1, the request made by the first run.
    EXPECT_EQ(SkyboxRequests(server), 1) << "no request at the second start";
}

}  // namespace
