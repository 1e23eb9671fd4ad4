/*
 * Exercises the room commands against the embedded services: joining and leaving a room, asking
 * for one that does not exist, and paging through the video chooser. Member events arrive while
 * the script waits, so the host tests look for pieces of text and compare a few positions instead
 * of matching a full list. The last test pins down the parser's room syntax.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

class RoomHostTest : public corvalin::testing::EngineTest {};

TEST_F(RoomHostTest, JoiningTheFixtureRoomPrintsItsMembersComingAndGoing) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        // The second leave is deliberate: it has no room to leave and must answer "not in a room".
        // The join after it shows that a refused room is reported as the end of its stream.
        std::istringstream script("wait 3\nroom join movie-night\nwait 3\nroom leave\nroom leave\n"
                                  "room join nowhere\nwait 2\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    // Substring searches leave room for what the test does not fix, such as the port that follows
    // 127.0.0.1.
    for (const char* expected :
         {"room: subscribed to movie-night on 127.0.0.1:", "room: alice joined", "room: bob joined", "room: bob left",
          "room: left movie-night", "room: not in a room", "room: the stream of nowhere ended: 5 no such room"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // Bob has to appear during the 3 s spent in the room, before the script leaves it.
    EXPECT_LT(text.find("room: bob joined"), text.find("room: left movie-night"));
}

TEST_F(RoomHostTest, TheVideoChooserPrintsEachPageItBinds) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        std::istringstream script("wait 3\nroom videos\nwait 2\nroom videos next\nwait 2\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    // The fixture's twelve 360 videos, six a page.
    const auto first = text.find("room: trending videos page 1/2: Zolt video ");
    const auto second = text.find("room: trending videos page 2/2: Zolt video ");
    // Both positions are confirmed before they are compared, since npos is the largest value and
    // would make a missing second page look like a later one.
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
}

TEST(RoomHostScriptTest, RoomTakesJoinWithARoomOrLeave) {
    using corvalin::host::HostScript;
    auto join = HostScript::ParseLine("room join movie-night", 1);
    ASSERT_TRUE(join);
    EXPECT_EQ(join->kind, corvalin::host::CommandKind::Room);
    EXPECT_EQ(join->text, "join");
    EXPECT_EQ(join->args, std::vector<std::string>{"movie-night"});
    EXPECT_EQ(HostScript::ParseLine("room leave", 1)->text, "leave");
    EXPECT_EQ(HostScript::ParseLine("room buddies", 1)->text, "buddies");
    // The chooser's direction is optional and travels in args, while text keeps the subcommand
    // itself.
    auto next = HostScript::ParseLine("room videos next", 1);
    EXPECT_EQ(next->text, "videos");
    EXPECT_EQ(next->args, std::vector<std::string>{"next"});
    // Join needs a room, leave takes nothing after it, and videos accepts next but not prev.
    for (const char* bad : {"room", "room join", "room leave now", "room enter x", "room videos prev"}) {
        EXPECT_THROW(HostScript::ParseLine(bad, 1), std::invalid_argument) << bad;
    }
}

}  // namespace
