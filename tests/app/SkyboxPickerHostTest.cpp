#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"

namespace {

class SkyboxPickerHostTest : public corvalin::testing::EngineTest {};

TEST_F(SkyboxPickerHostTest, TheDotsArrowTurnsThePageAndAGazeOnATilePicksItsSkybox) {
    std::ostringstream out;
    {
        testsupport::TempFolder data;
        corvalin::host::DesktopHost host({data.path(), ""}, out);
        // Once start-up is through (its login goes over the network, so it ends on no fixed frame),
        // the home window's Settings opens the settings view that holds the picker; then the
        // next-page arrow, then "Night", the first tile of the second page, each gazed at for
        // longer than the dwell; the download of its picture from the embedded static host is given
        // up to 3 s.
        std::istringstream script("wait 3\nlook -11.3 -13.8\nframes 2\ntap\nframes 2\n"
                                  "look -32.6 -6.7\nwait 2.5\nlook 0 40\nwait 1\nlook -53 0\nwait 2.5\n"
                                  "look 0 40\nwait 3\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> pages = {
        "list SkyboxMenu page 1/3: Dawn, Noon, Dusk",
        "list SkyboxMenu page 2/3: Night, Sunset, Aurora",
    };
    EXPECT_EQ(testsupport::HostLines(out.str(), {"list "}), pages) << out.str();
    const std::vector<std::string> skyboxes = {"skybox: Dawn", "skybox: Night"};
    EXPECT_EQ(testsupport::HostLines(out.str(), {"skybox: "}), skyboxes) << out.str();
}

}  // namespace
