/*
 * Drives the host's api commands from scripts and looks for the lines their answers print, then
 * checks how such lines are split into a name and arguments. Answers come later than the command
 * that asks for them, so the scripts put a wait after requests and before the next step that
 * builds on them. The searches ignore order, so a sequence is shown only by texts that differ from
 * step to step.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ApiDemo.h"
#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

class ApiHostTest : public corvalin::testing::EngineTest {};

TEST_F(ApiHostTest, ApiCommandsPrintWhatTheClientsGot) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        // The unknown name is followed directly by the next command, as its reply needs no answer
        // from a service. The last request asks for a missing video to get the 404 path.
        std::istringstream script(
            "frames 2\napi zolt\nwait 1\napi decks\nwait 1\napi nothing\napi streams Youtube dQw4w9WgXcQ\nwait 1\n"
            "api streams Youtube missing\nwait 1\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    std::string text = out.str();
    // The stream's expected text stops before the port, so the port may differ between runs. The
    // failure text does include a script line and column, so moving that place in the script
    // changes what must be expected here.
    for (const char* expected : {"api zolt: 10 items, 3 pages", "api zolt:   Zolt video 1 [youtube:zt01]",
                                 "api decks: 3 decks", "api decks:   Top stories (2 sources, owner Ada L.)",
                                 "api: no client named 'nothing' (known: bookmark, comment, decks, events, feed, "
                                 "follow, profile, streams, zolt)",
                                 "fetcher scripts: 5 (download)", "api streams Youtube dQw4w9WgXcQ: 3 streams",
                                 "api streams Youtube dQw4w9WgXcQ:   360p 640x360 http://127.0.0.1:",
                                 "api streams Youtube missing failed: Line 9, Column 0: "
                                 "Youtube streams request failed with status 404"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // Bearer is the HTTP scheme word in front of an access token; finding it would mean that
    // request credentials reached the output.
    EXPECT_EQ(text.find("Bearer"), std::string::npos);
}

TEST_F(ApiHostTest, SocialCommandsPrintTheFeedEventsAProfileAfterAFollowBookmarksAndComments) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        // The profile is requested after the follow, which is why it reads "following: yes". One
        // bookmark command prints a whole round from not bookmarked through added to removed, so
        // it gets 2 s rather than 1.
        std::istringstream script(
            "wait 1\napi feed\nwait 1\napi events\nwait 1\napi follow user-02\nwait 1\n"
            "api profile user-02\nwait 1\napi profile\napi feed x\n"
            "api bookmark youtube:feed02\nwait 2\napi comment youtube:feed01 Nice, one\nwait 1\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    std::string text = out.str();
    // The bookmark line has four spaces because the title is empty: three before it and one after.
    // "api bookmark: bookmarked" is not contained in "api bookmark: not bookmarked", so the two
    // states are told apart.
    for (const char* expected :
         {"api feed: 3 items, 1 page", "api feed:   Friends' pick 1 [youtube:feed01]", "api events: 8 events, 1 page",
          "api follow: now following user-02", "api follow: user-02 has 2 followers",
          "api profile: viewer2 (Bruno Marek), following: yes, follower: no, top friend: no",
          "api profile needs an id", "api feed takes no argument", "api bookmark: not bookmarked",
          "api bookmark: added", "api bookmark: bookmarked", "api bookmark: 10 bookmarks, 3 pages",
          "api bookmark:    [youtube:feed02]", "api bookmark: removed", "api comment: sent",
          "api comment: 4 comments, the last: Nice, one"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(text.find("Bearer"), std::string::npos);
}

TEST(ApiHostScriptTest, ApiTakesANameAndItsArguments) {
    auto command = corvalin::host::HostScript::ParseLine("api zolt # the ranked list", 3);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->kind, corvalin::host::CommandKind::Api);
    EXPECT_EQ(command->text, "zolt");
    EXPECT_THROW(corvalin::host::HostScript::ParseLine("api", 1), std::invalid_argument);
    auto streams = corvalin::host::HostScript::ParseLine("api streams Youtube 42", 1);
    ASSERT_TRUE(streams);
    EXPECT_EQ(streams->text, "streams");
    EXPECT_EQ(streams->args, (std::vector<std::string>{"Youtube", "42"}));
    // Words are split on runs of spaces, so the double spaces are lost and the comma stays with
    // its word. The comment text therefore reaches the command as separate arguments.
    auto comment = corvalin::host::HostScript::ParseLine("api comment youtube:feed01  Nice,  one", 5);
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->args, (std::vector<std::string>{"youtube:feed01", "Nice,", "one"}));
    // The names are compared in alphabetical order, the same list the unknown-name reply prints
    // above, so a new command changes both expectations.
    EXPECT_EQ(corvalin::host::ApiCommandNames(),
              (std::vector<std::string>{"bookmark", "comment", "decks", "events", "feed", "follow", "profile",
                                        "streams", "zolt"}));
}

}  // namespace
