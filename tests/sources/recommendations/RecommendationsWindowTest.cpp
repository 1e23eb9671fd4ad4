/*
 * Drives the recommendations window inside the full social scene against the test server. A test
 * opens the player with an item and sends it the event for an ended video; the window then loads
 * tiles and comments over several frames, so the checks tick until the expected counts appear. One
 * test covers paging and the request that was sent, the other the ways out of the window, which
 * must start the right video and drop the watched one.
 */
#include <gtest/gtest.h>

#include "core/events/OpenRecommendationEvent.h"
#include "engine/kernel/GameObject.h"
#include "media/player/VideoPlayerComponent.h"
#include "sources/recommendations/RecommendationsWindow.h"
#include "tests/social/SocialSceneTest.h"

using namespace corvalin;

namespace {

class RecommendationsWindowTest : public corvalin::testing::SocialSceneTest {
protected:
    // The base set-up has to come first, as api and navigation are used right after it.
    void SetUp() override {
        SocialSceneTest::SetUp();
        LogInAndClear(*api);
        player = navigation->VideoPlayerWindowField.get();
        window = player->gameObject()->GetComponentInChildren<RecommendationsWindow>(true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use window
        // without checking it.
        ASSERT_NE(window, nullptr);
    }
    static std::shared_ptr<RemoteVideoItemDescription> Item(const std::string& id, const std::string& title) {
        auto item = std::make_shared<RemoteVideoItemDescription>();
        item->type = "youtube";
        item->id = id;
        item->title = title;
        // The icon address points at the test server, which keeps image loading local.
        item->icon = server().baseUrl() + "/youtube-img/vi/" + id + "/mqdefault.jpg";
        return item;
    }
    // The watched video ended in the player: its window opens the recommendations with it.
    void Ended(const std::shared_ptr<RemoteVideoItemDescription>& item) {
        // The player must be opened with the item before it receives the event.
        navigation->OpenVideoPlayerWindow(item);
        player->OnEvent(OpenRecommendationEvent{item});
    }
    // Both lists must have exactly the given sizes at the same moment, because tiles and comments
    // arrive from separate loads.
    bool Loaded(std::size_t tiles, std::size_t rows) {
        return window->currentActiveVideoItems().size() == tiles && window->currentActiveCommentItems().size() == rows;
    }
    std::vector<std::string> TileTitles() {
        std::vector<std::string> titles;
        for (VideoElementButton* tile : window->currentActiveVideoItems()) titles.push_back(tile->titleText()->text());
        return titles;
    }

    VideoPlayerComponent* player = nullptr;
    RecommendationsWindow* window = nullptr;
};

TEST_F(RecommendationsWindowTest, AnEndedVideoShowsSixTilesOfFourPagesAndFiveCommentsAPage) {
    Ended(Item("zt17", "Zolt video 17"));
    ASSERT_TRUE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->titleText()->text(), "\"Zolt video 17\"");
    ASSERT_TRUE(TickUntil([&] { return Loaded(6, 5); }));
    // The request asks for 24 items and a page shows 6, which makes 4 pages.
    EXPECT_EQ(window->recommendationPages()->TotalPages(), 4);
    EXPECT_EQ(window->commentPages()->TotalPages(), 3);  // 12 comments, newest first
    EXPECT_EQ(window->currentActiveCommentItems()[0]->userNameText()->text(), "alice");
    EXPECT_NE(window->currentActiveCommentItems()[0]->avatarUrl().find("users/user-11/avatar"), std::string::npos);
    EXPECT_EQ(TileTitles().front(), "Zolt video 1");
    // The preview texture arrives later than the texts, so it gets its own wait.
    ASSERT_TRUE(TickUntil([&] { return window->replayPreviewImage()->texture() != nullptr; }));
    ASSERT_NE(window->bottomPanel(), nullptr);

    auto requests = server().requests();
    // The scene sends other requests as well, so the one of interest is picked out by its path.
    auto recommendations = std::find_if(requests.begin(), requests.end(),
                                        [](const auto& r) { return r.path == "/api/v2/recommendations"; });
    ASSERT_NE(recommendations, requests.end());
    // Vectors compare element by element, so this fixes the order of the parameters as well as
    // their values, and an extra one fails too.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"currentVideoId", "youtube:zt17"},
        {"fields", "score,title,icon,created_ts,metaTags,duration"},
        {"number", "24"},
        {"type", "resources"}};
    EXPECT_EQ(recommendations->params, expected) << recommendations->target;

    // The last comment page shows its two rows alone; turning the tiles' pages never shows more
    // than six.
    window->commentPages()->NextPage();
    // The twelve comments are split 5, 5 and 2, so the second page is full again and only the
    // third is short.
    ASSERT_TRUE(TickUntil([&] { return Loaded(6, 5); }));
    window->commentPages()->NextPage();
    ASSERT_TRUE(TickUntil([&] { return Loaded(6, 2); }));
    EXPECT_EQ(window->currentActiveCommentItems()[1]->messageText()->text(), "Look at the third one");
    // Five turns on four pages: the first three reach the last page and the other two must not go
    // beyond it. One frame per turn is too short to count on a finished load, so this also checks
    // that tiles of successive pages do not pile up.
    for (int turn = 0; turn < 5; ++turn) {
        window->recommendationPages()->NextPage();
        Frames(1);
        EXPECT_LE(window->currentActiveVideoItems().size(), 6u);
    }
    EXPECT_EQ(window->recommendationPages()->ActivePageId(), 3);
    // Page ids start at 0, so page 3 begins with the 19th tile. Its title is "Zolt video 20", not
    // 19, which fits a list that leaves out the watched video 17.
    ASSERT_TRUE(TickUntil([&] { return TileTitles().front() == "Zolt video 20"; }));
    EXPECT_EQ(window->currentActiveVideoItems().size(), 6u);
}

TEST_F(RecommendationsWindowTest, ATilePlaysItsVideoReplayPlaysTheWatchedOneAndBackReplaysIt) {
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* played;
    };
    // The actions look up the tiles when they run, not when the table is built, since the window
    // is filled only later. Index 1 is the second tile, hence "Zolt video 2".
    const Case cases[] = {
        {"tile", [this] { window->currentActiveVideoItems()[1]->InvokeClick(); }, "Zolt video 2"},
        {"replay", [this] { window->Replay(); }, "Watched"},
        {"back", [this] { navigation->Back(); }, "Watched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ended(Item("zt03", "Watched"));
        // The tile case indexes into this list, so it must be filled before the action runs.
        ASSERT_TRUE(TickUntil([&] { return window->currentActiveVideoItems().size() == 6; }));
        c.act();
        ASSERT_TRUE(TickUntil([&] { return !window->gameObject()->activeSelf(); })) << "the window closes";
        ASSERT_NE(player->description(), nullptr);
        EXPECT_EQ(player->description()->title, c.played);
        EXPECT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "VideoPlayerWindow");
        EXPECT_EQ(window->item(), nullptr) << "the watched video is forgotten";
        // Leaves the player again, so the next case does not start on top of this one.
        navigation->Back();
    }

    // An empty title reads as two quotes; the next opening brings its own video.
    Ended(Item("zt04", ""));
    EXPECT_EQ(window->titleText()->text(), "\"\"");
    EXPECT_EQ(window->item()->schemeId(), "youtube:zt04");
    // Closing directly must forget the watched video too, not just the three ways above.
    window->Close();
    EXPECT_EQ(window->item(), nullptr);
}

}  // namespace
