/*
 * Drives the Youku grid windows through a scripted bridge that records the requests and answers
 * them with a value the test sets. Opening a grid makes its page dots report a page, the grid asks
 * the bridge for the list, and the answer is turned into tiles for that page. A tile leaves the
 * grid's own list before it leaves the scene, so the tests look at both. The last test opens the
 * real scene window instead and has to tick until its list arrives.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sources/home/SourceGridsScene.h"
#include "sources/youku/YoukuAppPanel.h"
#include "sources/youku/YoukuAppPlaylistsPanel.h"
#include "tests/sources/home/HomeTestSupport.h"
#include "tests/sources/home/SourceGridsFixture.h"

namespace corvalin {
namespace {

using testing::Items;
using testing::Numbered;
using YoukuBridge = testing::ScriptedBridge<YoukuApiBridge>;

class YoukuGridsTest : public testing::SourceGridsTest {
protected:
    void SetUp() override {
        SourceGridsTest::SetUp();
        // The base SetUp has to run first, because the bridge is attached under `scripted`, which
        // this class does not set itself.
        bridge = engine::GameObject::Create("Bridge", scripted->transform())->AddComponent<YoukuBridge>();
    }
    YoukuAppPanel* VideoGrid(YoukuAppKind kind) { return BuildYoukuAppPanel(scripted->transform(), "Grid", kind, bridge); }
    // Opened on `playlist` and shown as the navigator does: open, activate (the dots report their page), Show.
    static void Open(YoukuAppPanel& grid, const std::string& playlist) {
        grid.Open(playlist, "", "360 Title");
        grid.gameObject()->SetActive(true);
        grid.Show();
    }
    // Reads the grid's current list, not the scene, so tiles that are still waiting to be removed
    // are left out.
    static std::vector<std::string> Titles(const YoukuGridWindow& grid) {
        std::vector<std::string> titles;
        for (const auto& tile : grid.currentActiveItems()) titles.push_back(tile->titleText()->text());
        return titles;
    }
    // The tiles the user sees: active copies under the content panel.
    static std::size_t Visible(const YoukuGridWindow& grid) {
        engine::Transform* tiles = grid.transform()->Find(SOURCE_GRID_TILES);
        std::size_t visible = 0;
        // Each activeSelf() adds 0 or 1. Old tiles count here until they are really gone, even
        // when currentActiveItems() is already empty.
        for (std::size_t i = 0; i < tiles->childCount(); ++i) visible += tiles->GetChild(i)->gameObject()->activeSelf();
        return visible;
    }

    YoukuBridge* bridge = nullptr;
};

TEST_F(YoukuGridsTest, AListIsCountedInWholePagesAndEachPageShowsItsPart) {
    struct Case {
        int videos;
        int page;  // as the dots report it
        int pages;
        std::size_t tiles;
        std::string first;
    };
    // Nine tiles make a page: 100 videos fill 11 pages with 99, so the twelfth page (index 11)
    // holds Video 100 alone. Page -1 shows the same as page 0, and a page past the end shows no
    // tiles but leaves the page count at 1.
    const Case cases[] = {
        {100, 0, 12, 9, "Video 1"},  {100, 11, 12, 1, "Video 100"}, {5, 0, 1, 5, "Video 1"},
        {5, -1, 1, 5, "Video 1"},    {0, 0, 0, 0, ""},              {9, 3, 1, 0, ""},
    };
    YoukuAppPanel* grid = VideoGrid(YoukuAppKind::YoukuApp360);
    Open(*grid, "P1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.videos) + " videos, page " + std::to_string(c.page));
        // The answer must be set before the refresh, since the bridge replies during that call and
        // the checks follow without a frame in between.
        bridge->answer = Numbered(c.videos);
        grid->RefreshVideoList(c.page);
        EXPECT_EQ(grid->pages()->TotalPages(), c.pages);
        ASSERT_EQ(grid->currentActiveItems().size(), c.tiles);
        // A row with no tiles has no first title, and front() on an empty vector is undefined.
        if (c.tiles > 0) {
            EXPECT_EQ(Titles(*grid).front(), c.first);
        }
        EXPECT_FALSE(grid->loadingShown());
    }
    // The last row was page 3, yet 100 videos were asked for: the reply is the whole list and the
    // grid cuts its page out of it.
    const auto& asked = bridge->requests.back();
    EXPECT_EQ(asked.kind, "playlist");
    EXPECT_EQ(asked.playlist.playlistId, "P1");
    EXPECT_EQ(asked.playlist.count, 100);
}

TEST_F(YoukuGridsTest, OldTilesStayForAMomentAndTheLastCompletionWins) {
    // Answers are held back from here on, so the test decides when and in which order they arrive.
    bridge->answerAtOnce = false;
    YoukuAppPanel* grid = VideoGrid(YoukuAppKind::YoukuApp3D);
    Open(*grid, "P3D");
    ASSERT_EQ(bridge->requests.size(), 1u) << "the dots report their page when shown";
    Items items = Numbered(40);
    // The items start out panoramic, and one is vertical stereo, so the checks after the answer
    // prove that the 3D grid overwrites both values.
    for (const auto& item : items) item->isPanoramic = true;
    items[1]->stereoMode = StereoVideoType::VerticalStereo;
    bridge->Answer(0, items);
    EXPECT_FALSE(grid->loadingShown());
    ASSERT_EQ(grid->currentActiveItems().size(), 9u);
    // The vector copies pointers, so these are the very items the grid changed. The first nine are
    // the ones on the shown page.
    for (const auto& item : std::vector(items.begin(), items.begin() + 9)) {
        EXPECT_EQ(item->stereoMode, StereoVideoType::HorizontalStereo);
        EXPECT_FALSE(item->isPanoramic);
    }

    // A page change: the tiles leave the list at once and the scene 0.4 s later.
    grid->pages()->NextPage();
    EXPECT_TRUE(grid->currentActiveItems().empty());
    Frames(18);  // 0.3 s
    EXPECT_EQ(Visible(*grid), 9u);
    // Together with the 18 frames above this is 30 frames, or 0.5 s, which is past the 0.4 s
    // delay.
    Frames(12);
    EXPECT_EQ(Visible(*grid), 0u);

    // Two overlapping page changes: whichever completes last is shown, each tile once.
    grid->pages()->NextPage();
    // Request 0 came from opening, 1 and 2 from the two page changes. Request 1 is still
    // unanswered here, which makes the two overlap.
    ASSERT_EQ(bridge->requests.size(), 3u);
    bridge->Answer(2, items);
    bridge->Answer(1, items);
    // Request 1 was answered last, so its page is shown although the dots have moved on to page 2.
    // Page 1 starts at 1 * 9 + 1, hence Video 10.
    EXPECT_EQ(grid->shownPage(), 1);
    EXPECT_EQ(Titles(*grid).front(), "Video 10");
    // Gives the tiles of the first of the two answers time to leave the scene before counting.
    Frames(30);
    EXPECT_EQ(Visible(*grid), 9u);
    std::set<const VideoElementButton*> distinct;
    for (const auto& tile : grid->currentActiveItems()) distinct.insert(tile.get());
    EXPECT_EQ(distinct.size(), 9u);

    // A tile plays its item, side by side and flat.
    grid->currentActiveItems()[0]->InvokeClick();
    ASSERT_EQ(testing::TopWindow(*navigation), "VideoPlayerWindow");
    EXPECT_EQ(navigation->VideoPlayerWindowField->description(), items[9]);
}

TEST_F(YoukuGridsTest, AFailedRequestIsLoggedAndHidesTheLoadingText) {
    // An empty optional stands for a failed request, which differs from a successful reply with no
    // videos.
    bridge->answer = std::nullopt;
    YoukuAppPanel* grid = VideoGrid(YoukuAppKind::YoukuApp360);
    Open(*grid, "P-gone");
    EXPECT_FALSE(grid->loadingShown());
    EXPECT_TRUE(grid->currentActiveItems().empty());
    bool logged = false;
    for (const auto& line : appLogLines) {
        logged = logged || (line.tag == YoukuAppPanel::TAG && line.message == "Failed to load videos for playlist P-gone");
    }
    EXPECT_TRUE(logged);
}

TEST_F(YoukuGridsTest, ASubmittedKeywordSearchesTheCompositeListAndACancelledOneKeepsIt) {
    bridge->answer = Numbered(12);
    YoukuAppPanel* grid = VideoGrid(YoukuAppKind::YoukuApp360);
    Open(*grid, "P360");
    // Showing the grid a second time must not add another listener to the search button, or one
    // click would ask for input twice.
    grid->Hide();
    grid->Show();
    VRButton* search = grid->transform()->Find(SOURCE_GRID_SEARCH)->gameObject()->GetComponent<VRButton>();
    EXPECT_EQ(search->OnButtonClick.listenerCount(), 1u);
    search->InvokeClick();
    EXPECT_EQ(input.shown, 1);
    input.submit.Invoke("pandas");
    EXPECT_TRUE(grid->gameObject()->activeSelf());
    const auto& asked = bridge->requests.back();
    ASSERT_EQ(asked.kind, "composite");
    EXPECT_EQ(asked.composite.query, "pandas");
    EXPECT_EQ(asked.composite.count, 100);
    EXPECT_EQ(asked.composite.fields, "icon, title, metaTags");
    EXPECT_EQ(asked.composite.type, 2);
    EXPECT_EQ(asked.composite.filter, "source:youku");
    EXPECT_EQ(asked.composite.tag, "360");
    EXPECT_EQ(grid->search().LabelText(), "pandas");
    EXPECT_EQ(grid->pages()->ActivePageId(), 0);

    search->InvokeClick();
    EXPECT_EQ(input.initialText, "pandas");
    // Counted before the cancel, so the request made when the grid returns can be told from
    // earlier ones.
    const std::size_t before = bridge->requests.size();
    input.cancel.Invoke();
    EXPECT_TRUE(grid->gameObject()->activeSelf());
    EXPECT_EQ(grid->keywordsFilter(), "pandas");
    EXPECT_EQ(bridge->requests.back().composite.query, "pandas");
    EXPECT_GT(bridge->requests.size(), before) << "shown again, the dots report their page";
}

TEST_F(YoukuGridsTest, PlaylistGridsShowTheUsersPlaylistsSixteenAPageAndOpenTheirVideoGrid) {
    bridge->answer = Numbered(20, "3D Opera");
    YoukuAppPlaylistsPanel* grid =
        BuildYoukuAppPlaylistsPanel(scripted->transform(), "Playlists", YoukuAppKind::YoukuApp3D, bridge);
    EXPECT_TRUE(grid->loadingShown());
    grid->gameObject()->SetActive(true);
    EXPECT_FALSE(grid->loadingShown());
    // 20 playlists at 16 a page give two pages, with 4 left for the second.
    EXPECT_EQ(grid->pages()->TotalPages(), 2);
    EXPECT_EQ(grid->currentActiveItems().size(), 16u);
    grid->pages()->NextPage();
    EXPECT_EQ(grid->currentActiveItems().size(), 4u);
    ASSERT_EQ(bridge->requests.size(), 2u);
    for (const auto& request : bridge->requests) {
        EXPECT_EQ(request.playlists.userId, VideoSourceSettings::YoukuUserId);
        EXPECT_EQ(request.playlists.count, 100);
        EXPECT_EQ(request.playlists.videoType, 1);
    }
    // Index 3 on the second page is 16 + 3 = 19 counted from zero, the twentieth playlist. Its
    // window title comes without the leading "3D".
    grid->currentActiveItems()[3]->InvokeClick();
    EXPECT_EQ(testing::TopWindow(*navigation), "YoukuAppsVideoList3D");
    EXPECT_EQ(navigation->YoukuAppsVideoList3DField->playlistId(), "3D Opera20");
    EXPECT_EQ(navigation->YoukuAppsVideoList3DField->title(), "Opera 20");

    // A failed request on a page change leaves the list empty; the previous page's tiles do not
    // come back.
    bridge->answer = std::nullopt;
    grid->pages()->PrevPage();
    EXPECT_TRUE(grid->currentActiveItems().empty());
}

// The scene's own 2D window on devservices: Youku's trending list, flat and mono.
TEST_F(YoukuGridsTest, The2DWindowShowsYoukusTrendingVideos) {
    navigation->OpenMainWindow();
    navigation->OpenYoukuApps2D("", "", "Youku 2D Videos");
    YoukuAppPanel& grid = *navigation->YoukuApps2DField;
    ASSERT_TRUE(TickUntil([&] { return grid.populatedCount() > 0; }, 20000));
    EXPECT_FALSE(grid.loadingShown());
    ASSERT_FALSE(grid.currentActiveItems().empty());
    EXPECT_EQ(grid.search().title(), "Youku 2D Videos");
    bool logged = false;
    for (const auto& line : appLogLines) {
        logged = logged || (line.tag == YoukuAppPanel::TAG && line.message == "starting GetTrendingVideos test");
    }
    EXPECT_TRUE(logged);
    grid.currentActiveItems()[0]->InvokeClick();
    // The cast gives null if the player received another kind of description, so it is asserted
    // before use.
    auto played = std::dynamic_pointer_cast<RemoteVideoItemDescription>(navigation->VideoPlayerWindowField->description());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->stereoMode, StereoVideoType::Mono);
    EXPECT_FALSE(played->isPanoramic);
}

}  // namespace
}  // namespace corvalin
