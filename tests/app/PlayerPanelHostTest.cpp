/*
 * Checks the player's control panel from two sides. One test plays a generated clip in the host
 * and sends pause, seek, projection and quality commands, comparing the lines they print in order.
 * The other calls the script parser directly to fix which panel commands it accepts and which it
 * rejects.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestVideos.h"

namespace {

using corvalin::host::HostScript;

class PlayerPanelHostTest : public corvalin::testing::EngineTest {};

TEST_F(PlayerPanelHostTest, ThePanelPausesSeeksSwitchesTheProjectionAndOpensTheQualityWindowOnAClip) {
    testsupport::TempFolder data;
    testsupport::TempFolder media;
    // The length matters to the seek below: a share of 0.75 of 3 s is 2.25 s, which is printed in
    // whole seconds as 00:02.
    ASSERT_TRUE(testsupport::MakeClip(media.path() + "/Movies/Camera/beach.mp4", 3.0, 640, 360, "Beach"));
    std::ostringstream out;
    {
        corvalin::host::HostOptions options{data.path(), ""};
        options.mediaDir = media.path();
        corvalin::host::DesktopHost host(options, out);
        std::istringstream script(
            "wait 3\nvideos\nwait 60\nvideos folder 1\nwait 60\nvideos file 1\nwait 21.5\n"
            "panel pause\nwait 0.5\npanel seek 0.75\nwait 0.5\npanel mode\npanel 360\npanel flat\npanel close\n"
            "panel quality\nwait 0.5\npanel close\nvideos back\nwait 1\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> lines = testsupport::HostLines(out.str(), {"panel ", "quality window", "video: seek"});
    // The same close command names a different window each time, ModeSettingsWindow after the mode
    // button and QualityWindow after the quality button, which shows that it acts on the one then
    // open.
    const std::vector<std::string> expected = {
        "panel pause",  "panel seek 0.75", "video: seek 00:02",  "panel mode",      "panel 360",
        "panel flat",   "panel close: ModeSettingsWindow",     "panel quality", "quality window: *",
        "panel close: QualityWindow"};
    EXPECT_EQ(lines, expected) << out.str();
}

// A plain TEST without the engine fixture, since parsing a line needs no running host.
TEST(PlayerPanelHostScriptTest, PanelTakesAControlOrASeekShare) {
    EXPECT_EQ(HostScript::ParseLine("panel pause", 1)->text, "pause");
    EXPECT_EQ(HostScript::ParseLine("panel side-by-side", 1)->text, "side-by-side");
    auto seek = HostScript::ParseLine("panel seek 0.75", 1);
    EXPECT_EQ(seek->text, "seek");
    EXPECT_DOUBLE_EQ(seek->number, 0.75);
    // In order: no control, a seek without its share, a share above 1, an unknown control, and a
    // word too many.
    for (const char* bad : {"panel", "panel seek", "panel seek 1.5", "panel open", "panel pause now"}) {
        EXPECT_THROW(HostScript::ParseLine(bad, 1), std::invalid_argument) << bad;
    }
}

}  // namespace
