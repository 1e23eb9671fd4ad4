/*
 * Starts the host on its home window and checks the pages it prints, then moves the gaze by script
 * to turn a page and to play a video. Tiles are activated by looking at them and waiting, without
 * a tap. The output is reduced to the lines of interest by prefix, which also drops the time
 * stamps, so the expected texts hold no times of day or run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestVideos.h"

namespace {

class HomeHostTest : public corvalin::testing::EngineTest {
protected:
    std::string Run(const std::string& text) {
        std::ostringstream out;
        {
            // The folder is declared before the host so that it outlives it, and a new one for
            // each call keeps runs from seeing stored data.
            testsupport::TempFolder data;
            corvalin::host::DesktopHost host({data.path(), ""}, out);
            std::istringstream script(text);
            // The fatal ASSERT forms need a void function, so a failure here is recorded and the
            // output is still returned.
            EXPECT_EQ(host.Run(script), 0);
        }
        return out.str();
    }
};

TEST_F(HomeHostTest, TheHomeWindowShowsTheLauncherTheCatalogueAndTheFeed) {
    const std::string out = Run("wait 4\n");
    const std::vector<std::string> expected = {
        "launcher page 1/2: Youtube 360 Videos, Youku 360 Videos, Editors Choice, Youtube 3D Videos, Youku 3D Videos, "
        "Vimeo, Youtube 2D Videos, Youku 2D Videos, Vimbla 360 Photos",
        "catalogue page 1/1: Zolt video 1 (01:01), Zolt video 7 (01:07), Zolt video 11 (01:11), Zolt video 13 (01:13), "
        "Zolt video 17 (01:17), Zolt video 19 (01:19), Zolt video 23 (01:23), Zolt video 29 (01:29)",
        "feed page 1/1: Friends' pick 1, Friends' pick 2, Friends' pick 3",
    };
    std::vector<std::string> lines = testsupport::HostLines(out, {"launcher", "catalogue", "feed"});
    // The order in which the three parts print is not under test, so the lines are ranked by first
    // letter: l, c, then f. With one line of each expected, ties do not matter.
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        auto rank = [](const std::string& line) { return line[0] == 'l' ? 0 : line[0] == 'c' ? 1 : 2; };
        return rank(a) < rank(b);
    });
    EXPECT_EQ(lines, expected) << out;
}

TEST_F(HomeHostTest, TheLauncherTurnsItsPageAndATileDwelledOnPlaysItsVideo) {
    // The first look rests on the launcher's page control for 2.5 s and the second on a catalogue
    // tile for as long. The filter names page 2, so the first page's line stays out of the result.
    const std::string out = Run("wait 4\nlook -67.5 -9\nwait 2.5\nlook -30 1\nwait 2.5\n");
    const std::vector<std::string> expected = {
        "launcher page 2/2: My Videos, My Photos, My VR Applications, Browser, Ovlo App",
        "window opened: VideoPlayerWindow",
    };
    EXPECT_EQ(testsupport::HostLines(out, {"window opened: VideoPlayerWindow", "launcher page 2"}), expected) << out;
}

// As the host starts the app: the catalogue's first page from the embedded services, a tile
// dwelled on, the player resolving its stream through the downloaded "Youtube:streams" script and
// playing the smallest one (after the advert card before a video has run its 20 s).
TEST_F(HomeHostTest, ACatalogueTileDwelledOnPlaysItsResolvedStream) {
    testsupport::TempFolder data;
    std::ostringstream out;
    {
        corvalin::host::HostOptions options{data.path(), ""};
        options.clipsDir = testsupport::Clips();
        corvalin::host::DesktopHost host(options, out);
        // The gaze leaves the tile once it has been activated. The 26 s then cover the 20 s advert
        // and leave 6 s for the stream to start.
        std::istringstream script("wait 4\nlook -30 1\nwait 2.5\nlook 0 40\nwait 26\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    const std::vector<std::string> lines =
        testsupport::HostLines(text, {"catalogue page", "window opened: VideoPlayerWindow", "video: playing"});
    // The checks below index up to 2, so a shorter list must stop the test here.
    ASSERT_GE(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0].rfind("catalogue page 1/1: Zolt video 1 (01:01), ", 0), 0u) << text;
    EXPECT_EQ(lines[1], "window opened: VideoPlayerWindow") << text;
    // The smallest of the video's two streams (the catalogue's 360p clip beside a 720p one).
    EXPECT_NE(lines[2].find("quality 360p - 640x360"), std::string::npos) << text;
    // zt17 is the fifth tile on the catalogue page, the one at yaw -30.
    EXPECT_NE(text.find("start request video: zt17"), std::string::npos) << text;
}

}  // namespace
