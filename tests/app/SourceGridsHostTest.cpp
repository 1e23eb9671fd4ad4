/*
 * Goes from the launcher to a playing 360 video by gaze alone, with no taps. The script looks at
 * the YouTube 360 entry, a playlist and a video tile in turn, and the printed page, title and
 * window lines show that each choice led to the next grid. Further searches of the full output
 * confirm the stream, the projection and the playback.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestVideos.h"

namespace {

class SourceGridsHostTest : public corvalin::testing::EngineTest {};

// As the host starts the app: the launcher's YouTube 360 entry opens the 360 channel's playlists
// from the embedded services, the first playlist its 100 videos, and the third video plays
// panoramic after the advert card's 20 s.
TEST_F(SourceGridsHostTest, TheLauncherLeadsThroughAPlaylistToAVideoOnThe360Sphere) {
    testsupport::TempFolder data;
    std::ostringstream out;
    {
        corvalin::host::HostOptions options{data.path(), ""};
        options.clipsDir = testsupport::Clips();
        corvalin::host::DesktopHost host(options, out);
        // Each gaze lasts 2.2 s to outlast the dwell, then looks away so that the next grid is not
        // picked from while it loads. The closing 26 s cover the advert card's 20 s and leave 6 s
        // for the video to start.
        std::istringstream script(
            "wait 4\nlook -80.2 5.2\nwait 2.2\nlook 0 40\nwait 3\nlook -11 7.6\nwait 2.2\nlook 0 40\nwait 4\n"
            "look 7.4 5.1\nwait 2.2\nlook 0 40\nwait 26\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    const std::vector<std::string> lines = testsupport::HostLines(
        text, {"YoutubeAppsPlaylists360 page", "YoutubeAppsVideoList360 title", "YoutubeAppsVideoList360 page",
               "window opened: VideoPlayerWindow"});
    // Fatal on a mismatch, since the lines are indexed below.
    ASSERT_EQ(lines.size(), 4u) << text;
    EXPECT_EQ(lines[0].rfind("YoutubeAppsPlaylists360 page 1/2: 360 Nature 3D Walks, 360 travel, 360 nature, ", 0), 0u)
        << text;
    EXPECT_EQ(lines[1], "YoutubeAppsVideoList360 title: Nature Walks") << text;
    // A hundred videos on 12 pages means nine to a page: eleven full pages hold 99 and the last
    // holds one. The match covers just the start of the line, so the remaining titles are left
    // open.
    EXPECT_EQ(lines[2].rfind("YoutubeAppsVideoList360 page 1/12: 360 Nature 3D Walks #1, 360 Nature 3D Walks #2, ", 0), 0u)
        << text;
    EXPECT_EQ(lines[3], "window opened: VideoPlayerWindow") << text;
    EXPECT_NE(text.find("stream youtube:"), std::string::npos) << text;
    EXPECT_NE(text.find("projection: 360"), std::string::npos) << text;
    EXPECT_NE(text.find("video: playing"), std::string::npos) << text;
}

}  // namespace
