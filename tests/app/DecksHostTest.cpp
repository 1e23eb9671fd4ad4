#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TestVideos.h"

namespace {

class DecksHostTest : public corvalin::testing::EngineTest {};

// As a user sees it: a catalogue tile's clip, sought to its last tenth after the advert's 20 s,
// ends; the recommendations show their first page of tiles and five comments; Back replays the
// video, Back again comes home; then the decks panel shows its cards, a deck's window turns to its
// second page, and a card there opens its article in the browser.
TEST_F(DecksHostTest, AnEndedVideoShowsItsRecommendationsThenADeckOpensAnArticle) {
    testsupport::TempFolder data;
    std::ostringstream out;
    {
        corvalin::host::HostOptions options{data.path(), ""};
        options.clipsDir = testsupport::Clips();
        corvalin::host::DesktopHost host(options, out);
        std::istringstream script(
            "wait 4\nlook -30 1\nwait 2.5\nlook 0 40\nwait 22\npanel seek 0.9\nwait 5\nvideos back\nwait 1\nvideos back\nwait 1\n"
            "decks\nwait 3\ndecks open 2\nwait 1\ndecks next\nwait 1.5\ndecks card 1\nwait 1\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string text = out.str();
    const std::vector<std::string> lines = testsupport::HostLines(
        text, {"recommendations", "deck", "window opened: BrowserWindow"});
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };

    auto title = at("recommendations for \"Zolt video 17\"");
    ASSERT_NE(title, lines.end()) << text;
    auto page = std::find_if(title, lines.end(), [](const std::string& l) { return l.rfind("recommendations page", 0) == 0; });
    ASSERT_NE(page, lines.end()) << text;
    EXPECT_EQ(*page,
              "recommendations page 1/4: Zolt video 1, Zolt video 2, Zolt video 3, Zolt video 4, Zolt video 5, "
              "Zolt video 6")
        << text;
    // The rows follow their page's line, one per line.
    EXPECT_NE(text.find("recommendations comments page 1/3:\n  comment alice: what a view\n"
                        "  comment bob: the colours!\n  comment carol: first time in VR\n"
                        "  comment dave: a bit dizzy here\n  comment alice: back again\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("stream youtube:zt17"), std::string::npos);
    // Back on the recommendations played the video again: the player asked for its stream twice.
    std::size_t requests = 0;
    for (std::size_t i = text.find("start request video: zt17"); i != std::string::npos;
         i = text.find("start request video: zt17", i + 1)) {
        ++requests;
    }
    EXPECT_EQ(requests, 2u) << text;

    for (const char* expected : {"deck card: Top stories: ", "deck card: My mix: 17 NEW", "deck card: Empty deck: 0 NEW",
                                 "deck window page 1/3: Lisbon, ", "deck window page 2/3: ",
                                 "window opened: BrowserWindow"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(expected, 0) == 0; }))
            << expected << "\n" << text;
    }
}

}  // namespace
