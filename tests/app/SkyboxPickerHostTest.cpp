#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

// The host's lines without their time stamps, keeping those of paged lists and the skybox.
std::vector<std::string> PickerLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string what = line.size() > 12 ? line.substr(12) : line;
        if (what.rfind("list ", 0) == 0 || what.rfind("skybox: ", 0) == 0) lines.push_back(what);
    }
    return lines;
}

class SkyboxPickerHostTest : public corvalin::testing::EngineTest {};

TEST_F(SkyboxPickerHostTest, TheDotsArrowTurnsThePageAndAGazeOnATilePicksItsSkybox) {
    std::ostringstream out;
    {
        testsupport::TempFolder data;
        corvalin::host::DesktopHost host({data.path(), ""}, out);
        // The next-page arrow, then "Night", the first tile of the second page; the download of its
        // picture from the embedded static host is given up to 3 s.
        std::istringstream script("frames 2\nlook 12.4 15.3\nwait 2.1\nlook 0 40\nwait 1\nlook -8 21.6\nwait 2.1\n"
                                  "look 0 40\nwait 3\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> expected = {
        "list SkyboxMenu page 1/3: Dawn, Noon, Dusk",
        "skybox: Dawn",
        "list SkyboxMenu page 2/3: Night, Sunset, Aurora",
        "skybox: Night",
    };
    EXPECT_EQ(PickerLines(out.str()), expected) << out.str();
}

}  // namespace
