// A YouTube video end to end, the app started as the host starts it: the launch opens the player
// on "youtube:ID", the player's provider asks the YouTube bridge, the bridge runs the downloaded
// "Youtube:streams" on a worker task, the script's download reaches the embedded video service,
// and the player plays the smallest of the streams that come back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/startup/AppState.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestVideos.h"
#include "ui/navigation/CommonNavigation.h"

namespace {

class YoutubeStreamHostTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        corvalin::AppState::ResetForTests();
    }
    void TearDown() override {
        corvalin::AppState::ResetForTests();
        corvalin::CommonNavigation::RoutingOverride = corvalin::RoutingOverrideValue::None;
        corvalin::Container::ResetForTests();
        EngineTest::TearDown();
    }
    // One start launched on `videoId`; the host's output.
    std::string Launch(const std::string& videoId, const std::string& script) {
        testsupport::TempFolder data;
        std::ostringstream out;
        {
            corvalin::host::HostOptions options{data.path(), ""};
            options.clipsDir = testsupport::Clips();
            options.launch.videoId = videoId;
            corvalin::host::DesktopHost host(options, out);
            std::istringstream input(script);
            EXPECT_EQ(host.Run(input), 0);
        }
        return out.str();
    }
    // The first video the stand-in's search lists.
    static std::string FixtureId() {
        std::ifstream in(std::string(CORVALIN_SOURCE_DIR) + "/devservices/data/youtube-data/search.json");
        return nlohmann::json::parse(in)["items"][0]["id"]["videoId"];
    }
};

TEST_F(YoutubeStreamHostTest, ALaunchedYoutubeVideoPlaysItsSmallestStream) {
    ASSERT_FALSE(testsupport::Clips().empty());
    const std::string id = FixtureId();
    // The advert before the video runs its 20 s first.
    const std::string out = Launch("youtube:" + id, "wait 3\nwait 30\n");
    const std::vector<std::string> streams = testsupport::HostLines(out, {"stream "});
    ASSERT_EQ(streams.size(), 1u) << out;
    const std::string prefix = "stream youtube:" + id + ": 3 streams, playing 640x360 http://127.0.0.1:";
    EXPECT_EQ(streams[0].rfind(prefix, 0), 0u) << streams[0];
    EXPECT_TRUE(streams[0].ends_with("/video/clips/hls360/index.m3u8?v=" + id)) << streams[0];
    // Playing: the picture is being decoded.
    const std::vector<std::string> video = testsupport::HostLines(out, {"video: playing"});
    ASSERT_FALSE(video.empty()) << out;
    EXPECT_NE(video[0].find("640x360"), std::string::npos) << video[0];
}

TEST_F(YoutubeStreamHostTest, AnUnknownVideoEndsInCantRequestVideo) {
    const std::string out = Launch("youtube:unknown0000", "wait 3\nwait 25\n");
    const std::vector<std::string> streams = testsupport::HostLines(out, {"stream "});
    ASSERT_EQ(streams.size(), 1u) << out;
    EXPECT_EQ(streams[0],
              "stream youtube:unknown0000 failed: Error occured when showing ads and fetching streams: cant request video");
}

}  // namespace
