/*
 * Walks the photo commands from the folder list into a folder, on to the viewer and back, and
 * compares the printed pages and viewer lines as one ordered list. Entry numbers in the script
 * count from 1 on the page shown, so the same command picks a folder first and a picture next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"

namespace {

class PhotoHostTest : public corvalin::testing::EngineTest {};

TEST_F(PhotoHostTest, PhotosOpensTheFoldersAndTheViewerShowsTheChosenPicture) {
    std::ostringstream out;
    {
        testsupport::TempFolder data;
        corvalin::host::DesktopHost host({data.path(), ""}, out);
        std::istringstream script(
            "wait 3\nphotos\nwait 1.5\nphotos pick 2\nwait 1\nphotos pick 1\nwait 2\nphotos swipe left\nwait 2\n"
            "photos mode\nwait 0.5\nphotos back\nwait 1\nphotos pick 9\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    // Pick 2 opens Panoramas and pick 1 its first picture, pano. The swipe left moves on to
    // pano_tall, and the mode command changes that same picture from Spherical to Flat. Back
    // prints the files page again, where 9 is refused because it holds three entries.
    const std::vector<std::string> expected = {
        "PhotoFoldersWindow 1/1: Camera (12 photos) | Panoramas (3 photos)",
        "PhotoFilesWindow 1/1: pano | pano_tall | pano_wide",
        "photo viewer: pano.jpg Spherical, 16 tiles 1000x750",
        "photo viewer: pano_tall.jpg Spherical, 16 tiles 375x500",
        "photo viewer: pano_tall.jpg Flat, 16 tiles 375x500",
        "PhotoFilesWindow 1/1: pano | pano_tall | pano_wide",
        "photos pick: no entry 9 on the page shown",
    };
    EXPECT_EQ(testsupport::HostLines(out.str(), {"Photo", "photo viewer", "photos pick:"}), expected) << out.str();
}

}  // namespace
