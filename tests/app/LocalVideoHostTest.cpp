/*
 * Drives the desktop host through its local video commands and checks the printed text. Clips are
 * written to a temporary media folder first, then one script opens the folder list, a folder, a
 * clip and a tile number that does not exist, and goes back from the player. The output is
 * afterwards split by line prefix, so pages, metadata, thumbnails, commands and window openings
 * are compared separately and their relative order across groups is not checked.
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

class LocalVideoHostTest : public corvalin::testing::EngineTest {};

TEST_F(LocalVideoHostTest, TheVideosCommandOpensTheFoldersAFolderAndAFileAndThePagesAndMetadataPrint) {
    testsupport::TempFolder data;
    testsupport::TempFolder media;
    ASSERT_TRUE(testsupport::MakeClip(media.path() + "/Movies/Camera/beach.mp4", 2.0, 640, 360, "Beach"));
    // No title is passed here, so the pages and the metadata are expected to show the name without
    // its extension, "harbour", where the first clip shows its title "Beach".
    ASSERT_TRUE(testsupport::MakeClip(media.path() + "/Movies/Camera/harbour.mp4", 1.0, 320, 240));
    ASSERT_TRUE(testsupport::MakeClip(media.path() + "/Movies/trips/alps.mp4", 1.0, 320, 240));
    std::ostringstream out;
    {
        corvalin::host::HostOptions options{data.path(), ""};
        options.mediaDir = media.path();
        corvalin::host::DesktopHost host(options, out);
        // The phone's side searches and probes on its own thread: the long waits give it the frames.
        std::istringstream script("wait 1\nvideos\nwait 60\nvideos folder 1\nwait 60\nvideos file 1\nwait 1\n"
                                  "videos file 7\nvideos back\nwait 2.5\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> pages = {
        "LocalVideoFoldersWindow 1/1: Camera (2 videos) | trips (1 videos)",
        "LocalVideoFilesWindow 1/1: Beach 00:02 | harbour 00:01",
        "LocalVideoFilesWindow 1/1: Beach 00:02 | harbour 00:01",  // back from the player
    };
    EXPECT_EQ(testsupport::HostLines(out.str(), {"LocalVideo"}), pages) << out.str();
    // The clip in trips is expected too, although the script opens just folder 1: metadata does
    // not depend on the folder being opened.
    const std::vector<std::string> metadata = {
        "metadata beach.mp4: \"Beach\" 00:02, thumbnail ",
        "metadata harbour.mp4: \"harbour\" 00:01, thumbnail ",
        "metadata alps.mp4: \"alps\" 00:01, thumbnail ",
    };
    const std::vector<std::string> printed = testsupport::HostLines(out.str(), {"metadata "});
    ASSERT_EQ(printed.size(), metadata.size()) << out.str();
    // Position 0 from rfind makes this a prefix match, because the text after "thumbnail " is left
    // open.
    for (std::size_t i = 0; i < printed.size(); ++i) EXPECT_EQ(printed[i].rfind(metadata[i], 0), 0u) << printed[i];
    // The two files appear twice since the files page is bound again after the player closes. The
    // 640x360 clip comes out at half size, 320x180, while 320x240 stays as it is.
    const std::vector<std::string> thumbnails = {"thumbnail file Beach: 320x180", "thumbnail file harbour: 320x240",
                                                 "thumbnail file Beach: 320x180", "thumbnail file harbour: 320x240"};
    EXPECT_EQ(testsupport::HostLines(out.str(), {"thumbnail "}), thumbnails) << out.str();
    const std::vector<std::string> commands = {"videos", "videos folder 1", "videos file 1",
                                               "videos file 7: no such tile", "videos back"};
    EXPECT_EQ(testsupport::HostLines(out.str(), {"videos"}), commands) << out.str();
    const std::vector<std::string> player = testsupport::HostLines(out.str(), {"window opened: VideoPlayerWindow"});
    EXPECT_EQ(player.size(), 1u) << out.str();
}

}  // namespace
