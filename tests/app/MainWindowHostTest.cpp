/*
 * Plays gaze, tap and phone orientation scripts against the main window and compares the lines it
 * prints about buttons, modals, lists and tutorial pages. Each test hands its script to the
 * fixture's Run, which gives back the whole output, and then filters that by line prefix. The
 * filtered list must match exactly, so an unexpected modal or button press fails a test as surely
 * as a missing one.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"

namespace {

class MainWindowHostTest : public corvalin::testing::EngineTest {
protected:
    // Runs one script in a new host over an empty data folder, so no state on disc carries over
    // between calls. The text is taken after the inner block has destroyed the host, which means
    // lines printed during shutdown are included.
    std::string Run(const std::string& text) {
        std::ostringstream out;
        {
            // Declared before the host so that it is destroyed after it: the data folder has to
            // outlast the host using it.
            testsupport::TempFolder data;
            corvalin::host::DesktopHost host({data.path(), ""}, out);
            std::istringstream script(text);
            // A fatal ASSERT needs a function returning void, so a failed run is recorded here and
            // the output is still returned.
            EXPECT_EQ(host.Run(script), 0);
        }
        return out.str();
    }
};

TEST_F(MainWindowHostTest, SettingsOpenFromTheBottomRowAndCloseWithTheirOwnBack) {
    // Once start-up is through (its login goes over the network): Settings, then the settings
    // view's Back under its panel.
    const std::string out = Run("wait 3\nlook -11.3 -13.8\nframes 2\ntap\nwait 0.5\nlook 0 12.4\nframes 2\ntap\nframes 2\n");
    const std::vector<std::string> expected = {
        // The user button stays hidden for an account without a login provider.
        "main window shows: tabs, search, reaction filter; bottom row: Settings, Tutorial",
        "bottom button: Settings", "modal opened: SettingsView", "list SkyboxMenu page 1/3: Dawn, Noon, Dusk",
        "bottom button: Back", "modal closed: SettingsView",
    };
    EXPECT_EQ(testsupport::HostLines(out, {"main window", "bottom button", "modal ", "list "}), expected) << out;
}

TEST_F(MainWindowHostTest, TheTutorialPlaysThroughByGazeAndASecondRunClosesOnItsFirstPage) {
    // Next is gazed at past the dwell on each page (looking away in between); the second run's
    // Close is tapped.
    std::string script = "wait 3\nlook 11.3 -13.8\nframes 2\ntap\nwait 1\n";
    // Three passes for three pages: the first two turn to pages 2 and 3, and Next on page 3 closes
    // the view. Looking away to 0 40 ends one gaze before the next begins.
    for (int page = 0; page < 3; ++page) script += "look 6.8 -8.5\nwait 2.5\nlook 0 40\nwait 0.5\n";
    script += "wait 1\nlook 11.3 -13.8\nframes 2\ntap\nwait 1\nlook -6.8 -8.5\nframes 2\ntap\nwait 1\n";
    const std::string out = Run(script);
    const std::vector<std::string> expected = {
        "bottom button: Tutorial", "modal opened: MainTutorialView", "tutorial page 1/3",
        "tutorial page 2/3",       "tutorial page 3/3",              "modal closed: MainTutorialView",
        "bottom button: Tutorial", "modal opened: MainTutorialView", "tutorial page 1/3",
        "modal closed: MainTutorialView",
    };
    EXPECT_EQ(testsupport::HostLines(out, {"bottom button", "modal ", "tutorial "}), expected) << out;
}

TEST_F(MainWindowHostTest, ThePromptsBackLeavesTheCompanionAppAndOkOrHoldingThePhoneUprightOpensIt) {
    // Opens the prompt three times, with a different way out each time: Back at -3.4, OK at 2.3,
    // then turning the phone to portrait. The final landscape puts the orientation back.
    const std::string out = Run(
        "wait 3\ncompanion\nframes 2\nlook 0 -3.4\nframes 2\ntap\nframes 2\n"
        "companion\nframes 2\nlook 0 2.3\nframes 2\ntap\nframes 2\n"
        "companion\nframes 2\norientation portrait\nframes 2\norientation landscape\nframes 2\n");
    // The first round has no "companion app opened" line, which is what tells Back from the other
    // two exits. In those the modal closes before the app opens.
    const std::vector<std::string> expected = {
        "companion app entry chosen", "modal opened: OvloAskWindow", "bottom button: Back",
        "modal closed: OvloAskWindow", "companion app entry chosen", "modal opened: OvloAskWindow",
        "modal closed: OvloAskWindow", "companion app opened",       "companion app entry chosen",
        "modal opened: OvloAskWindow", "modal closed: OvloAskWindow", "companion app opened",
    };
    EXPECT_EQ(testsupport::HostLines(out, {"companion", "modal ", "bottom button"}), expected) << out;
}

}  // namespace
