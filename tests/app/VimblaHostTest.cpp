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
        std::istringstream script("wait 3\nvimbla\nwait 3\nvimbla next\nwait 3\nvimbla next\nwait 3\n"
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

TEST_F(VimblaHostTest, The360ViewPrintsItsSlidesTilesPopupsAndComments) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        std::istringstream script("wait 2\nvimbla\nwait 1.5\nvimbla open 2\nwait 1.5\nvimbla link 1\nwait 1.5\n"
                                  "vimbla point 1\nwait 1.5\nvimbla expand\nwait 1.5\nvimbla link 5\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    for (const char* expected :
         {"360 view: Old town, slide 1/2, 4x2 tiles, 1 links, 1 points", "360 view: tile 7 on row 0, column 0",
          "360 view: Old town, slide 2/2, 8x4 tiles, 1 links, 2 points", "360 view: tile 0 on row 3, column 7",
          "360 view: popup of point pt-002 opened (10 comments)", "360 view: popup of point pt-002 closed",
          "VimblaCommentsWindow 1/2: ", "vimbla: no link 5 on the slide"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // Tile 0 of the first slide answers 404: its cell stays black and nothing lands for it.
    EXPECT_EQ(text.find("360 view: tile 0 on row 1, column 3"), std::string::npos);
}

TEST(VimblaHostScriptTest, VimblaTakesAnActionAndAnEntry) {
    using corvalin::host::HostScript;
    EXPECT_EQ(HostScript::ParseLine("vimbla", 1)->text, "list");
    EXPECT_EQ(HostScript::ParseLine("vimbla prev", 1)->text, "prev");
    auto open = HostScript::ParseLine("vimbla open 3", 1);
    EXPECT_EQ(open->kind, corvalin::host::CommandKind::Vimbla);
    EXPECT_EQ(open->number, 3);
    EXPECT_EQ(HostScript::ParseLine("vimbla expand", 1)->text, "expand");
    auto point = HostScript::ParseLine("vimbla point 2", 1);
    EXPECT_EQ(point->text, "point");
    EXPECT_EQ(point->number, 2);
    EXPECT_EQ(HostScript::ParseLine("vimbla link 1", 1)->text, "link");
    for (const char* bad : {"vimbla open", "vimbla open 10", "vimbla open 1.5", "vimbla up", "vimbla next 2",
                            "vimbla link", "vimbla point 0", "vimbla expand 1"}) {
        EXPECT_THROW(HostScript::ParseLine(bad, 1), std::invalid_argument) << bad;
    }
}

}  // namespace
