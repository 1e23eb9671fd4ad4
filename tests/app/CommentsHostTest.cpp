#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestVideos.h"

namespace {

// As the demo does it: the catalogue's middle tile plays its 30 s clip with the comments switch on,
// seeks cross the intervals, the comments window pages, and a comment typed in the compose window
// shows up in the strip.
TEST(CommentsHostTest, TheStripFollowsTheVideoTheWindowPagesAndATypedCommentShowsUp) {
    testsupport::TempFolder data;
    std::ostringstream out;
    {
        corvalin::host::HostOptions options{data.path(), ""};
        options.clipsDir = testsupport::Clips();
        options.facebookLogin = true;
        corvalin::host::DesktopHost host(options, out);
        std::istringstream script(
            "wait 4\nlook -30 1\nwait 2.5\nlook 0 40\nwait 21.5\ncomments strip\nwait 2\npanel seek 0.4\nwait 1.5\n"
            "panel seek 0.75\nwait 1\npanel pause\ncomments open\nwait 2\ncomments next\nwait 2\nvideos back\n"
            "wait 1\ncomments add\nwait 1\ntype hi\nlook 19.8 1.1\nwait 0.5\ntap\nwait 0.1\nlook 0 40\nwait 2\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    const std::vector<std::string> lines = testsupport::HostLines(text, {"comments"});
    auto has = [&](const std::string& prefix) {
        for (const auto& line : lines) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    };
    for (const char* expected :
         {"comments 00:00: alice 'what a view' wow, 3 minutes ago", "comments markers: Ai_",
          "comments 00:10: viewer2 'Look at the third one' wow, ", "comments markers: iA_",
          "comments 00:20: no comments",
          "comments page 1/3: alice 'what a view', bob 'the colours!', carol 'first time in VR', ",
          "comments page 2/3: ", "comments compose open", "comments compose closed", "comments markers: iiA"}) {
        EXPECT_TRUE(has(expected)) << expected << "\n" << text;
    }
    // The comment typed comes back through the reloaded timeline, in the third interval.
    bool posted = false;
    for (const auto& line : lines)
        posted |= line.rfind("comments 00:20: ", 0) == 0 && line.find(" 'hi', ") != std::string::npos;
    EXPECT_TRUE(posted) << text;
}

}  // namespace
