/*
 * Runs the desktop host through a scripted advert session and searches what it printed, then
 * checks how the script parser reads advert lines. The host writes to a string stream that is read
 * after the host is destroyed, so text written during its destruction counts too. Presence is
 * tested first and order afterwards, because a plain search says nothing about sequence.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

class AdvertHostTest : public corvalin::testing::EngineTest {};

TEST_F(AdvertHostTest, OneCardRunsOutAndTheNextIsFollowedIntoTheBrowser) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        // With no card up, the first follow is refused. The 22 s wait outlasts the first card's
        // countdowns of 5 s and 15 s; the later 3 s wait ends inside the second card's first 5 s,
        // so close is refused and follow still finds a card.
        std::istringstream script("wait 3\nadvert follow\nadvert\nwait 22\nadvert\nwait 3\nadvert close\n"
                                  "advert follow\nwait 1\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    for (const char* expected :
         {"advert: no card is shown", "advert event: Loaded", "advert report: impression 0",
          "advert: Summer sale, \"Every headset strap at half price until Sunday.\" [Shop now]",
          "advert countdown: Ad could be closed in 5 seconds", "advert countdown: Ad could be closed in 1 seconds",
          "advert close button shown", "advert countdown: Ad will be closed in 15 seconds",
          "advert countdown: Ad will be closed in 1 seconds", "advert close button hidden", "advert report: close 0",
          "advert closed: AdShown", "advert event: Shown", "advert report: impression 4",
          "advert: the close button is not shown yet", "window opened: BrowserWindow", "advert report: close 4",
          "advert closed: TransitionedToAd", "advert event: Clicked", "advert report: click 4"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // The first card ran out before the second (the newest advert buffered) was shown and followed.
    const std::size_t first = text.find("advert closed: AdShown");
    const std::size_t second = text.find("advert: Mountain boots");
    const std::size_t followed = text.find("advert closed: TransitionedToAd");
    // A missing text gives npos, the largest value. If the first or second is absent, one of these
    // comparisons fails, but a missing third would pass both, hence the separate check on it.
    EXPECT_LT(first, second);
    EXPECT_LT(second, followed);
    EXPECT_NE(followed, std::string::npos);
    EXPECT_EQ(text.find("desktop-ev1"), std::string::npos) << "the event data never shows";
}

TEST(AdvertHostScriptTest, AdvertTakesAnAction) {
    using corvalin::host::HostScript;
    EXPECT_EQ(HostScript::ParseLine("advert", 1)->text, "show");
    EXPECT_EQ(HostScript::ParseLine("advert follow", 1)->text, "follow");
    EXPECT_EQ(HostScript::ParseLine("advert close", 1)->text, "close");
    EXPECT_THROW(HostScript::ParseLine("advert open", 1), std::invalid_argument);
}

}  // namespace
