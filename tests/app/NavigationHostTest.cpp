#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/HostLines.h"

namespace {

class NavigationHostTest : public corvalin::testing::EngineTest {};

TEST_F(NavigationHostTest, TheMainWindowsRowOpensTheProfileWindowItsBackComesBackAndTheBackKeyAsksToQuit) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;  // a fresh device account (see DialogsHostTest)
        // The user button shows for an account linked with a login provider.
        corvalin::host::HostOptions options{temp.path(), ""};
        options.facebookLogin = true;
        corvalin::host::DesktopHost host(options, out);
        // Start-up waits for the device account's login on the way to the main scene.
        std::istringstream script("wait 3\nlook 0 -14\nframes 2\ntap\nframes 2\ntap\nframes 2\nback\nframes 2\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> expected = {
        "window opened: MainWindow",  "window shown: MainWindow",    "stack depth: 1",
        "environment: Skybox",        "bottom button: Profile",      "window opened: ProfileWindow",
        "window hidden: MainWindow",  "window shown: ProfileWindow", "stack depth: 2",
        "bottom button: Back",        "window closed: ProfileWindow", "window hidden: ProfileWindow",
        "window shown: MainWindow",   "stack depth: 1",              "ApplicationQuit posted",
    };
    EXPECT_EQ(testsupport::HostLines(out.str(), {"window ", "stack ", "environment", "bottom button", "ApplicationQuit"}),
              expected) << out.str();
}

}  // namespace
