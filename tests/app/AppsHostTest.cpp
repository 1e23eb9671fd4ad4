/*
 * Walks the host through its application pages: list, launch, add, turn the page and return.
 * Printed lines are filtered by prefix, stripped of their time stamps and compared as whole lists,
 * so an extra or repeated page line fails the test as well as a missing one.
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

class AppsHostTest : public corvalin::testing::EngineTest {};

TEST_F(AppsHostTest, TheAppsCommandShowsTheVrApplicationsLaunchesOneAndAddsOneFromAllApplications) {
    testsupport::TempFolder data;
    std::ostringstream out;
    {
        corvalin::host::DesktopHost host({data.path(), ""}, out);
        // The phone's manager answers on its own thread: the long waits give it the frames.
        std::istringstream script("wait 3\napps\nwait 30\napps open 2\napps add\nwait 30\napps open 1\n"
                                  "apps next\nwait 30\napps back\nwait 30\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    // Entries count from 1 on the page in view: open 2 launches Deep Dive from the first list, and
    // open 1 picks Calculator from the second. The last page shows the result, with Calculator now
    // ahead of Cosmos Drift. The full list holds eight entries on each page shown.
    const std::vector<std::string> pages = {
        "vr apps page 1/1: Cosmos Drift, Deep Dive, Echo Peaks, Orbit Racer, Sky Lanterns, VR Cinema",
        "all apps page 1/3: Calculator, Calendar, Camera, Clock, Contacts, Cosmos Drift (added), Deep Dive (added), "
        "Echo Peaks (added)",
        "all apps page 2/3: Gallery, Mail, Maps, Messages, Music, Orbit Racer (added), Ovlo, Sky Lanterns (added)",
        "vr apps page 1/1: Calculator, Cosmos Drift, Deep Dive, Echo Peaks, Orbit Racer, Sky Lanterns, VR Cinema",
    };
    EXPECT_EQ(testsupport::HostLines(out.str(), {"vr apps page", "all apps page"}), pages) << out.str();
    const std::vector<std::string> recorded = {"app launched: com.example.deepdive", "app added: com.android.calculator"};
    EXPECT_EQ(testsupport::HostLines(out.str(), {"app launched:", "app added:"}), recorded) << out.str();
}

}  // namespace
