#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"

namespace {

// The host's lines without their time stamps, keeping those about the overlays and the quit.
std::vector<std::string> OverlayLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string what = line.size() > 12 ? line.substr(12) : line;
        for (const char* prefix : {"popup ", "quitting screen", "warning ", "toast", "application quit"}) {
            if (what.rfind(prefix, 0) == 0) lines.push_back(what);
        }
    }
    return lines;
}

class DialogsHostTest : public corvalin::testing::EngineTest {};

TEST_F(DialogsHostTest, TheFlipPopupFollowsTheHeadAndTheBackKeyEndsThroughTheQuittingScreen) {
    std::ostringstream out;
    {
        corvalin::host::DesktopHost host({::testing::TempDir() + "/dialogs-host-data", ""}, out);
        std::istringstream script("frames 2\nlook 0 100\nwait 1.5\nlook 0 0\nwait 1.5\nback\nwait 1\nlook 0 0\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> expected = {
        "popup shown: Please turn your phone over",
        "popup hidden",
        "quitting screen: Goodbye!",
        "application quit",
    };
    EXPECT_EQ(OverlayLines(out.str()), expected) << out.str();
    EXPECT_EQ(out.str().find("look 0 0\n", out.str().find("quitting screen")), std::string::npos)
        << "nothing runs after the quit";
}

}  // namespace
