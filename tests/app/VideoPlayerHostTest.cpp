/*
 * Plays a generated clip through the host's video commands and checks the "video: " lines it
 * prints. The script opens the phone's video list, enters the first folder, starts its first file
 * and goes back, so the lines must run from loading through playing to closed.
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

class VideoPlayerHostTest : public corvalin::testing::EngineTest {};

TEST_F(VideoPlayerHostTest, AClipFromThePhonesVideosPlaysInThePlayerWithItsTimeOnceASecondUntilBack) {
    testsupport::TempFolder data;
    testsupport::TempFolder media;
    // The expected playing line comes from these values: 3.0 seconds gives "00:03" and the picture
    // size gives "640x360".
    ASSERT_TRUE(testsupport::MakeClip(media.path() + "/Movies/Camera/beach.mp4", 3.0, 640, 360, "Beach"));
    std::ostringstream out;
    {
        corvalin::host::HostOptions options{data.path(), ""};
        options.mediaDir = media.path();
        corvalin::host::DesktopHost host(options, out);
        // The advert before the video runs its 20 s first (the host's rewards offer has an advert unit).
        std::istringstream script("wait 3\nvideos\nwait 60\nvideos folder 1\nwait 60\nvideos file 1\nwait 23\n"
                                  "videos back\nwait 1\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> lines = testsupport::HostLines(out.str(), {"video: "});
    // Loading, at least one playing line and closed. It also guards front() and back(), which need
    // a non-empty list.
    ASSERT_GE(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines.front(), "video: loading") << out.str();
    EXPECT_EQ(lines.back(), "video: closed") << out.str();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "video: playing 00:01 / 00:03 quality - 640x360"), lines.end())
        << out.str();
    // Once a second: no playing line twice.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i], lines[i - 1]);
}

}  // namespace
