/*
 * Follows a linked account through its profile window: its own tabs and circles, a followed user's
 * profile, unfollowing and following again, and the way back. Most checks ask just whether a line
 * was printed, not where, while the friends' feed is searched for particular events. A separate
 * parser test covers the profile command's arguments without starting a host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"

namespace {

class ProfileHostTest : public corvalin::testing::EngineTest {};

// A linked account opens its own profile from the main window's row, turns to its circles, opens a
// user it follows from there, unfollows and follows again, and goes back.
TEST_F(ProfileHostTest, TheOwnProfileItsCirclesAndAUserFromThemPrintWhatTheWindowShows) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::HostOptions options{temp.path(), ""};
        // The main window hides its user button for an account without a login provider, so
        // without this the tap in the script would have no button to open the profile with.
        options.facebookLogin = true;
        corvalin::host::DesktopHost host(options, out);
        // Tab 3 is Circles, and circle 1 is viewer4, the first name on that page. That user's
        // profile has a single tab, Reactions, so tab 2 finds nothing to click. The last tab
        // command comes after Back has been tapped and reports that the window is not open.
        std::istringstream script(
            "wait 3\nlook 0 -14\nframes 2\ntap\nwait 1\nlook 0 40\nprofile tab 3\nwait 3\n"
            "profile circle 1\nwait 2\nprofile follow\nwait 1\nprofile follow\nwait 1\nprofile tab 2\n"
            "look 0 -14\nframes 2\ntap\nframes 2\nprofile tab 1\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::vector<std::string> lines = testsupport::HostLines(out.str(), {"profile", "bottom button"});
    const std::string text = out.str();
    // Compares whole lines, so an expected entry that is merely the start of a longer line does
    // not count as found.
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    for (const char* expected : {
             "profile tabs: Reactions, Bookmarks, Circles, History, Rewards",
             "profile panel: Rewards",
             "profile follow: none",
             "profile panel: Circles",
             "profile circles page 1/2: viewer4, viewer9, alice, reefwalker, skyline_sam, trailmix, northlight, "
             "deepblue, citycycles",
             "profile header: viewer4, 0 connections",
             "profile tabs: Reactions",
             "profile panel: Reactions",
             "profile follow: Unfollow",
             "profile follow: Follow",
             "profile: nothing to click for tab",
             "bottom button: Back",
             "profile: the window is not open",
         }) {
        EXPECT_TRUE(has(expected)) << expected << "\n" << text;
    }
    // The friends' feed: the followed users' events without the deck approval, and the article's
    // go-to once its address has arrived.
    auto feed = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("profile feed page 1/", 0) == 0; });
    // Stops the test here if no feed page was printed, because the next check dereferences the
    // iterator.
    ASSERT_NE(feed, lines.end()) << text;
    EXPECT_NE(feed->find("reefwalker: reacted to Friends' pick 1 [wow] [go-to]"), std::string::npos) << *feed;
    // Searches the entire output rather than the filtered lines, so the approval may not turn up
    // under another prefix either.
    EXPECT_EQ(text.find("stagefront: "), std::string::npos) << "the deck approval is filtered out";
    // The address arrives separately from the page, so its line is looked for anywhere among the
    // profile lines.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("profile feed go-to: ", 0) == 0 && l.find("skyline_sam") != std::string::npos;
    })) << text;
}

TEST(ProfileHostScriptTest, ProfileTakesATabOrCircleNumberFollowOrLogout) {
    auto tab = corvalin::host::HostScript::ParseLine("profile tab 3", 1);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->kind, corvalin::host::CommandKind::Profile);
    EXPECT_EQ(tab->text, "tab");
    EXPECT_EQ(tab->number, 3);
    // Tab and circle numbers must be whole and start at 1, hence the refusal of 0 and 1.5; a
    // missing number or an unknown word is refused as well.
    for (const char* bad : {"profile", "profile tab", "profile tab 0", "profile circle 1.5", "profile open"}) {
        EXPECT_THROW(corvalin::host::HostScript::ParseLine(bad, 1), std::invalid_argument) << bad;
    }
}

}  // namespace
