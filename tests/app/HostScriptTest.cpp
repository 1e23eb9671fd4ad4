/*
 * Checks the script language on its own and then the host that runs it. The parser hands out one
 * command per call and gives an empty result both at the end and at a bad line, so callers must
 * ask for the error to tell the two apart. The host tests show the same split from outside: a
 * script that quits returns 0, and one with a bad line returns 2 and prints the parser's message.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

using corvalin::host::CommandKind;
using corvalin::host::HostScript;

namespace {

TEST(HostScriptTest, ParsesCommandsAndSkipsCommentsAndBlankLines) {
    std::istringstream input(
        "# intro\n\nwait 1.5\nframes 3 # trailing\nlook -30 12.5\ntap\nback\nrecenter\norientation landscape\ncompanion\n"
        "quit\n");
    HostScript script(input);
    std::vector<CommandKind> kinds;
    while (auto command = script.Next()) kinds.push_back(command->kind);
    // Without this check a script cut short by a bad line would look the same as one that simply
    // ended.
    EXPECT_FALSE(script.error());
    EXPECT_EQ(kinds, (std::vector<CommandKind>{CommandKind::Wait, CommandKind::Frames, CommandKind::Look,
                                               CommandKind::Tap, CommandKind::Back, CommandKind::Recenter,
                                               CommandKind::Orientation, CommandKind::Companion, CommandKind::Quit}));
}

TEST(HostScriptTest, TypedAndSpokenTextsKeepTheirSpacesAndQuotesLetThemHoldHashes) {
    struct Case {
        const char* line;
        CommandKind kind;
        const char* text;
    };
    // Unquoted text loses its outer spaces and ends at a hash. Quoted text keeps both, and it runs
    // to the last quote before the comment, so the quotes around the inner word need no escaping.
    const Case cases[] = {
        {"type Hi 2!", CommandKind::Type, "Hi 2!"},
        {"  type   nihao   # pinyin", CommandKind::Type, "nihao"},
        {"type \" #123 \"", CommandKind::Type, " #123 "},
        {"say \"a \"quoted\" word\" # note", CommandKind::Say, "a \"quoted\" word"},
        {"say Hello there", CommandKind::Say, "Hello there"},
    };
    for (const auto& c : cases) {
        auto command = HostScript::ParseLine(c.line, 1);
        ASSERT_TRUE(command) << c.line;
        EXPECT_EQ(command->kind, c.kind) << c.line;
        EXPECT_EQ(command->text, c.text) << c.line;
    }
    auto choose = HostScript::ParseLine("choose 2", 1);
    ASSERT_TRUE(choose);
    EXPECT_EQ(choose->kind, CommandKind::Choose);
    EXPECT_EQ(choose->number, 2);
}

TEST(HostScriptTest, BadLinesAreReportedWithTheirLineNumberAndEndTheScript) {
    struct Case {
        const char* script;
        int line;
        const char* message;
        int commandsBefore;
    };
    const Case cases[] = {
        {"wait 1\njump\ntap\n", 2, "unknown command 'jump'", 1},
        {"wait soon\n", 1, "bad number of seconds 'soon'", 0},
        {"wait -1\n", 1, "bad number of seconds '-1' (0 to 86400)", 0},
        {"wait 86400\nwait 86400.5\n", 2, "bad number of seconds '86400.5' (0 to 86400)", 1},
        {"wait 1e9\n", 1, "bad number of seconds '1e9' (0 to 86400)", 0},
        {"frames 2.5\n", 1, "bad frame count '2.5' (a whole number, 0 to 5184000)", 0},
        {"frames 5184000\nframes 5184001\n", 2, "bad frame count '5184001' (a whole number, 0 to 5184000)", 1},
        {"frames 1e12\n", 1, "bad frame count '1e12' (a whole number, 0 to 5184000)", 0},
        {"frames 99999999999999999999999\n", 1,
         "bad frame count '99999999999999999999999' (a whole number, 0 to 5184000)", 0},
        {"look 361 0\n", 1, "bad yaw '361' (-360 to 360)", 0},
        {"look 0 -1e300\n", 1, "bad pitch '-1e300' (-360 to 360)", 0},
        {"look 10\n", 1, "'look' takes 2 arguments", 0},
        {"tap twice\n", 1, "'tap' takes 0 arguments", 0},
        {"\n# c\nlook 1 nan\n", 3, "bad pitch 'nan'", 0},
        {"orientation portrait\norientation sideways\n", 2, "bad orientation 'sideways' (portrait or landscape)", 1},
        {"orientation\n", 1, "'orientation' takes 1 argument", 0},
        {"companion now\n", 1, "'companion' takes 0 arguments", 0},
        {"type\n", 1, "'type' takes a text", 0},
        {"say   # nothing\n", 1, "'say' takes a text", 0},
        {"type \"open\n", 1, "'type' text has no closing '\"'", 0},
        {"choose 0\n", 1, "bad candidate '0' (a whole number, 1 to 100)", 0},
        {"choose 1.5\n", 1, "bad candidate '1.5' (a whole number, 1 to 100)", 0},
        {"choose 101\n", 1, "bad candidate '101' (a whole number, 1 to 100)", 0},
        {"choose\n", 1, "'choose' takes 1 argument", 0},
        {"apps\napps open 9\n", 2, "bad entry '9' (1 to 8)", 1},
        {"apps launch\n", 1, "'apps' takes nothing, add, next, prev, back or open N", 0},
        {"rewards open\nrewards card 10\n", 2, "bad tile '10' (1 to 9)", 1},
        {"rewards\n", 1, "'rewards' takes open, close, next, prev, vendor N, card N, email ADDRESS, send or switch", 0},
    };
    for (const auto& c : cases) {
        std::istringstream input(c.script);
        HostScript script(input);
        int commands = 0;
        while (script.Next()) ++commands;
        // Fatal, because the error is dereferenced right after.
        ASSERT_TRUE(script.error()) << c.script;
        EXPECT_EQ(script.error()->line, c.line) << c.script;
        EXPECT_EQ(script.error()->message, c.message) << c.script;
        // The parser must stay stopped after an error; resuming would run the tap that follows the
        // bad jump in the first case.
        EXPECT_FALSE(script.Next()) << "nothing runs after a bad line";
        EXPECT_EQ(commands, c.commandsBefore) << c.script;
    }
    // A huge word is cut in the message, not echoed whole.
    std::istringstream input("frames " + std::string(5000, '9') + "\n");
    HostScript script(input);
    EXPECT_FALSE(script.Next());
    ASSERT_TRUE(script.error());
    EXPECT_LT(script.error()->message.size(), 200u) << script.error()->message;
}

// The parser tests above need no engine; these do, as they run a whole host.
class DesktopHostTest : public corvalin::testing::EngineTest {};

TEST_F(DesktopHostTest, RunsTheScriptOnSimulatedTimeAndStopsAtQuit) {
    std::ostringstream out;
    int code;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        // The wait after quit must not run. The stamp shows it: 1 s plus one frame of 1/60 s is
        // 1.017, whereas a further 100 s would put the quit past 101.
        std::istringstream script("wait 1\nquit\nwait 100\n");
        code = host.Run(script);
    }
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.str().find("[    1.017] application quit"), std::string::npos) << out.str();
}

TEST_F(DesktopHostTest, ExitsNonZeroOnABadLine) {
    std::ostringstream out;
    testsupport::TempFolder temp;
    corvalin::host::DesktopHost host({temp.path(), ""}, out);
    // The good line ahead of the bad one shows that the error is met while the script runs, and
    // that its line number is 2.
    std::istringstream script("frames 2\nfly\n");
    EXPECT_EQ(host.Run(script), 2);
    EXPECT_NE(out.str().find("script error at line 2: unknown command 'fly'"), std::string::npos) << out.str();
}

}  // namespace
