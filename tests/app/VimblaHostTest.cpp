/*
 * Drives the post list by host script and checks its printed pages and the viewer it opens, then
 * tests separately how the script parser reads the command. The parser accepts entries by number
 * alone; whether the page has such an entry is decided when the command runs.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

class VimblaHostTest : public corvalin::testing::EngineTest {};

TEST_F(VimblaHostTest, ThePostListPrintsItsPagesAndThePortOpened) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        // Two "next" commands lead to page 3 of 3, which has two entries. "open 2" therefore opens
        // "Coral reef", while "open 9" parses but finds no entry.
        std::istringstream script("wait 2\nvimbla\nwait 1.5\nvimbla next\nwait 1.5\nvimbla next\nwait 1.5\n"
                                  "vimbla open 2\nwait 0.5\nvimbla open 9\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    for (const char* expected :
         {"VimblaWindow 1/3: Alpine lake | Old town | Harbour at dawn | Desert camp | Glacier cave | Empty gallery | "
          "Night market | Forest trail | Lighthouse",
          "VimblaWindow 2/3: Rooftop garden | Canyon rim", "VimblaWindow 3/3: Old mill | Coral reef",
          "window opened: VimblaViewerWindow", "VimblaViewerWindow opened on port: \"Coral reef\" (port-20)",
          "vimbla: no entry 9 on the page"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST(VimblaHostScriptTest, VimblaTakesAnActionAndAnEntry) {
    using corvalin::host::HostScript;
    // The bare command stands for "list".
    EXPECT_EQ(HostScript::ParseLine("vimbla", 1)->text, "list");
    EXPECT_EQ(HostScript::ParseLine("vimbla prev", 1)->text, "prev");
    auto open = HostScript::ParseLine("vimbla open 3", 1);
    EXPECT_EQ(open->kind, corvalin::host::CommandKind::Vimbla);
    EXPECT_EQ(open->number, 3);
    // In turn: no entry number, a number above 9, a fraction, an unknown action, and a number
    // after an action that takes none.
    for (const char* bad : {"vimbla open", "vimbla open 10", "vimbla open 1.5", "vimbla up", "vimbla next 2"}) {
        EXPECT_THROW(HostScript::ParseLine(bad, 1), std::invalid_argument) << bad;
    }
}

}  // namespace
