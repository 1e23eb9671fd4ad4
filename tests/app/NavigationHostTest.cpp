#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"

namespace {

// The host's lines without their time stamps, keeping those about windows and buttons.
std::vector<std::string> NavigationLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string what = line.size() > 12 ? line.substr(12) : line;
        for (const char* prefix : {"window ", "stack ", "environment", "bottom button", "ApplicationQuit"}) {
            if (what.rfind(prefix, 0) == 0) lines.push_back(what);
        }
    }
    return lines;
}

class NavigationHostTest : public corvalin::testing::EngineTest {};

TEST_F(NavigationHostTest, TheMainWindowsRowOpensTheProfileWindowItsBackComesBackAndTheBackKeyAsksToQuit) {
    std::ostringstream out;
    {
        corvalin::host::DesktopHost host({::testing::TempDir() + "/nav-host-data", ""}, out);
        // Start-up waits for the device account's login on the way to the main scene.
        std::istringstream script("wait 1\nlook 0 -14\nframes 2\ntap\nframes 2\ntap\nframes 2\nback\nframes 2\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> expected = {
        "window opened: MainWindow",  "window shown: MainWindow",    "stack depth: 1",
        "environment: Skybox",        "bottom button: Profile",      "window opened: ProfileWindow",
        "window hidden: MainWindow",  "window shown: ProfileWindow", "stack depth: 2",
        "bottom button: Back",        "window closed: ProfileWindow", "window hidden: ProfileWindow",
        "window shown: MainWindow",   "stack depth: 1",              "ApplicationQuit posted",
    };
    EXPECT_EQ(NavigationLines(out.str()), expected) << out.str();
}

}  // namespace
