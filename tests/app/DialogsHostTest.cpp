#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"

namespace {

class DialogsHostTest : public corvalin::testing::EngineTest {};

TEST_F(DialogsHostTest, TheFlipPopupFollowsTheHeadAndTheBackKeyEndsThroughTheQuittingScreen) {
    std::ostringstream out;
    {
        // A fresh data folder: the embedded services forget their accounts between runs, so a stored
        // device account would log in offline and its warning would show.
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        std::istringstream script("wait 3\nlook 0 100\nwait 1.5\nlook 0 0\nwait 1.5\nback\nwait 1\nlook 0 0\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> expected = {
        "toast: Welcome to Corvalin",  // the welcome offer, claimed once start-up has finished
        "popup shown: Please turn your phone over",
        "popup hidden",
        "quitting screen: Goodbye!",
        "application quit",
    };
    EXPECT_EQ(testsupport::HostLines(out.str(), {"popup ", "quitting screen", "warning ", "toast", "application quit"}),
              expected) << out.str();
    EXPECT_EQ(out.str().find("look 0 0\n", out.str().find("quitting screen")), std::string::npos)
        << "nothing runs after the quit";
}

}  // namespace
