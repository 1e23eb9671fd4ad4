/*
 * Exercises the YouTube and Vimeo grids, mostly over scripted bridges that record each request and
 * answer with a prepared list, or with nothing for a failure. A test opens a grid, turns frames
 * until it settles, then compares the bridge's requests with the tiles, pages and error text.
 * Video grids load one list and page through it locally, while playlist grids ask again at each
 * page load. Search, projections and cleaned titles are covered on the way. The last test uses the
 * scene's own windows and the test server, from a playlist to its playing video.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sources/home/SourceGridsScene.h"
#include "sources/vimeo/VimeoAppPanel.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "sources/youtube/YoutubeAppPlaylistsPanel.h"
#include "tests/sources/home/HomeTestSupport.h"
#include "tests/sources/home/SourceGridsFixture.h"

namespace corvalin {
namespace {

using testing::Items;
using testing::Numbered;
using YoutubeBridge = testing::ScriptedBridge<YoutubeAPIBridge>;
using VimeoBridge = testing::ScriptedBridge<VimeoApiBridge>;

// Request paths as the test server logs them, passed to Sent() to count how often a service was
// asked.
constexpr const char* PLAYLISTS_PATH = "/youtube-data/youtube/v3/playlists";
constexpr const char* ITEMS_PATH = "/youtube-data/youtube/v3/playlistItems";
constexpr const char* SEARCH_PATH = "/youtube-data/youtube/v3/search";
constexpr const char* WALKS = "PL360Nature3DWalks1000000000000000";

class YoutubeGridsTest : public testing::SourceGridsTest {
protected:
    // A new bridge for each call, so its request list starts empty and tests can check exact
    // counts.
    YoutubeBridge* Bridge() {
        return engine::GameObject::Create("Bridge", scripted->transform())->AddComponent<YoutubeBridge>();
    }
    // A video grid of `kind` over a scripted bridge, opened on `playlist` and shown as the navigator would.
    YoutubeAppPanel* VideoGrid(YoutubeAppKind kind, YoutubeBridge* bridge) {
        return BuildYoutubeAppPanel(scripted->transform(), "Grid", kind, bridge);
    }
    // The playlist and keyword are set before the object becomes active, so the first load already
    // knows what to ask for. Show() comes last.
    static void Open(YoutubeAppPanel& grid, const std::string& playlist, const std::string& keyword = "") {
        grid.Open(playlist, keyword, "Title");
        grid.gameObject()->SetActive(true);
        grid.Show();
    }
    static std::vector<std::string> Titles(const AbstractPaginatedMenu<VideoElementButton>& grid) {
        std::vector<std::string> titles;
        // An empty slot is written as "-", so it keeps its place in the list and is not skipped.
        for (const auto& tile : grid.currentActiveItems()) titles.push_back(tile ? tile->titleText()->text() : "-");
        return titles;
    }
    // Goes through the page dots, as a user would, and not through the grid's own method. Pages
    // count from 0.
    void ToPage(PaginatedMenuBase& grid, int page) {
        grid.pages()->SetActivePageId(page);
        Settle(grid);
    }
};

TEST_F(YoutubeGridsTest, APlaylistOfNineSplitsIntoPagesOfNineAndShowsEachPageOfTheListHeld) {
    struct Case {
        int videos, pages;
        std::size_t lastPageTiles;
    };
    // Nine tiles to a page: 100 videos give 11 full pages and a twelfth with one tile, 9 give
    // exactly one full page, and 0 give no page at all.
    for (const Case& c : {Case{100, 12, 1}, Case{9, 1, 9}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.videos);
        YoutubeBridge* bridge = Bridge();
        bridge->answer = Numbered(c.videos);
        YoutubeAppPanel* grid = VideoGrid(YoutubeAppKind::YoutubeApp360, bridge);
        Open(*grid, "PL" + std::to_string(c.videos));
        Settle(*grid);
        ASSERT_EQ(bridge->requests.size(), 1u);
        EXPECT_EQ(bridge->requests[0].kind, "playlist");
        EXPECT_EQ(bridge->requests[0].playlist.playlistId, "PL" + std::to_string(c.videos));
        EXPECT_EQ(bridge->requests[0].playlist.count, 100);
        EXPECT_EQ(grid->TotalPages(), c.pages);
        EXPECT_EQ(grid->pages()->TotalPages(), c.pages);
        // An empty list has no last page to turn to.
        if (c.pages > 0) ToPage(*grid, c.pages - 1);
        EXPECT_EQ(grid->currentActiveItems().size(), c.lastPageTiles);
        // Still one request after turning to the last page. One request fetches up to 100 videos
        // and the grid slices that list.
        EXPECT_EQ(bridge->requests.size(), 1u) << "paging goes through the list held";
        EXPECT_FALSE(grid->loadingShown());
        grid->Hide();
        grid->gameObject()->SetActive(false);
    }
}

TEST_F(YoutubeGridsTest, EachKindAsksItsOwnListAndGivesItsTilesItsProjection) {
    const std::string composite = "composite";
    struct Case {
        YoutubeAppKind kind;
        std::string keyword;
        std::string asked;  // the bridge's request, "" for none (the Data API search)
        int type;
        std::string tag;
        bool trending;
    };
    // Without a keyword the flat grid asks for trending videos tagged "2d" and the 360 grid for
    // its playlist. With one, the flat grid leaves the bridge alone, and the others use the
    // composite search, told apart by type: 2 for 360, 1 for 3D and 0 for the editors' choice.
    const Case cases[] = {
        {YoutubeAppKind::YoutubeApp, "", composite, 0, "2d", true},
        {YoutubeAppKind::YoutubeApp, "cats", "", 0, "", false},
        {YoutubeAppKind::YoutubeApp360, "", "playlist", 0, "", false},
        {YoutubeAppKind::YoutubeApp360, "cats", composite, 2, "360", false},
        {YoutubeAppKind::YoutubeApp3D, "cats", composite, 1, "360", false},
        {YoutubeAppKind::YoutubeEditorsChoice, "cats", composite, 0, "360", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + c.keyword);
        // Clears the server's log so that the search count below belongs to this case alone.
        server().ClearRequests();
        YoutubeBridge* bridge = Bridge();
        bridge->answer = Numbered(3);
        YoutubeAppPanel* grid = VideoGrid(c.kind, bridge);
        Open(*grid, "PL", c.keyword);
        Settle(*grid);
        if (c.asked.empty()) {
            EXPECT_TRUE(bridge->requests.empty());
            EXPECT_GE(Sent(SEARCH_PATH), 1u) << "the flat search goes through the Data API";
            EXPECT_GT(grid->TotalPages(), 0);
        } else {
            ASSERT_EQ(bridge->requests.size(), 1u);
            const auto& asked = bridge->requests[0];
            EXPECT_EQ(asked.kind, c.asked);
            // The plain playlist request has none of these fields, so for it only the kind is
            // compared.
            if (c.asked == composite) {
                EXPECT_EQ(asked.composite.count, 100);
                EXPECT_EQ(asked.composite.fields, "icon, title, metaTags");
                EXPECT_EQ(asked.composite.query, c.keyword);
                EXPECT_EQ(asked.composite.type, c.type);
                EXPECT_EQ(asked.composite.sort, "-score");
                EXPECT_EQ(asked.composite.filter, "source:youtube");
                EXPECT_EQ(asked.composite.tag, c.tag);
                EXPECT_EQ(asked.composite.isTrending, c.trending);
            }
        }
        grid->Hide();
        grid->gameObject()->SetActive(false);
    }

    // Projections: the items themselves change, so the player gets them.
    struct Projection {
        YoutubeAppKind kind;
        StereoVideoType before, after;
        bool panoramic;
    };
    // The 360 grid marks items panoramic and leaves mono as it is. The 3D grid turns mono into
    // horizontal stereo but keeps an item that is already vertical stereo. The editors' choice
    // changes no stereo mode and clears the panoramic flag.
    for (const Projection& p : {Projection{YoutubeAppKind::YoutubeApp360, StereoVideoType::Mono, StereoVideoType::Mono, true},
                                Projection{YoutubeAppKind::YoutubeApp3D, StereoVideoType::Mono, StereoVideoType::HorizontalStereo, false},
                                Projection{YoutubeAppKind::YoutubeApp3D, StereoVideoType::VerticalStereo, StereoVideoType::VerticalStereo, false},
                                Projection{YoutubeAppKind::YoutubeEditorsChoice, StereoVideoType::Mono, StereoVideoType::Mono, false}}) {
        YoutubeBridge* bridge = Bridge();
        // The entries are pointers shared with the bridge's answer, so what the grid writes into
        // them can be read back here.
        Items items = Numbered(1);
        items[0]->stereoMode = p.before;
        // Starts from the opposite value, so a grid that left the flag untouched would fail.
        items[0]->isPanoramic = !p.panoramic;
        bridge->answer = items;
        YoutubeAppPanel* grid = VideoGrid(p.kind, bridge);
        Open(*grid, "PL");
        Settle(*grid);
        EXPECT_EQ(items[0]->stereoMode, p.after);
        EXPECT_EQ(items[0]->isPanoramic, p.panoramic);
        grid->Hide();
        grid->gameObject()->SetActive(false);
    }
}

TEST_F(YoutubeGridsTest, APlaylistIsAskedForOnceUntilAnotherOneOpensAtItsFirstPage) {
    YoutubeBridge* bridge = Bridge();
    bridge->answer = Numbered(30);
    YoutubeAppPanel* grid = VideoGrid(YoutubeAppKind::YoutubeApp360, bridge);
    Open(*grid, "PL-A");
    Settle(*grid);
    // Thirty videos make four pages, so index 3 is the last one. A list of five has no such page,
    // which makes the return to page 0 below matter.
    ToPage(*grid, 3);
    ASSERT_EQ(grid->CurrentPage(), 3);
    // Opening PL-A again must reuse the list already held. Opening PL-B must fetch, which brings
    // the total to two requests and not three.
    for (const char* playlist : {"PL-A", "PL-B"}) {
        SCOPED_TRACE(playlist);
        grid->Hide();
        grid->gameObject()->SetActive(false);
        bridge->answer = Numbered(playlist == std::string("PL-A") ? 30 : 5, playlist);
        Open(*grid, playlist);
        Settle(*grid);
    }
    ASSERT_EQ(bridge->requests.size(), 2u);
    EXPECT_EQ(bridge->requests[1].playlist.playlistId, "PL-B");
    EXPECT_EQ(grid->CurrentPage(), 0) << "a new list starts at its first page";
    // The titles carry the playlist's name, so the first tile shows that the new list replaced the
    // old one.
    EXPECT_EQ(Titles(*grid).front(), "PL-B 1");
}

TEST_F(YoutubeGridsTest, AFailedRequestShowsItsTextAndTheNextPageLoadAsksAgain) {
    YoutubeBridge* bridge = Bridge();
    // No answer at all makes the request fail. An empty list would be a successful reply without
    // videos.
    bridge->answer = std::nullopt;
    YoutubeAppPanel* grid = VideoGrid(YoutubeAppKind::YoutubeApp3D, bridge);
    Open(*grid, "PL-3D");
    Settle(*grid);
    EXPECT_EQ(ErrorText(*grid), "Failed to load videos for playlist PL-3D");
    EXPECT_FALSE(grid->loadingShown());
    bridge->answer = Numbered(12);
    // A failed list is not kept, so loading the same page again sends a second request. The 12
    // videos then fill two pages and the error text goes away.
    grid->UpdateActivePage();
    Settle(*grid);
    EXPECT_EQ(bridge->requests.size(), 2u);
    EXPECT_EQ(ErrorText(*grid), "");
    EXPECT_EQ(grid->TotalPages(), 2);
}

TEST_F(YoutubeGridsTest, TheSearchOpensOncePerShowingAndTheFirstPageLoadAfterAShowDropsTheKeyword) {
    YoutubeBridge* bridge = Bridge();
    bridge->answer = Numbered(20);
    YoutubeAppPanel* grid = VideoGrid(YoutubeAppKind::YoutubeApp360, bridge);
    Open(*grid, "PL");
    // Showing again after a hide, and then twice in a row, must still leave one listener on the
    // search button. With more, a single click would open the input several times.
    grid->Hide();
    grid->Show();
    grid->Show();
    Settle(*grid);
    VRButton* search = grid->transform()->Find(SOURCE_GRID_SEARCH)->gameObject()->GetComponent<VRButton>();
    EXPECT_EQ(search->OnButtonClick.listenerCount(), 1u);
    search->InvokeClick();
    EXPECT_EQ(input.shown, 1);
    // The grid steps aside while the text input is open. Both cancelling and submitting bring it
    // back.
    EXPECT_FALSE(grid->gameObject()->activeSelf());

    // Cancelled: the window comes back and nothing changes.
    input.cancel.Invoke();
    EXPECT_TRUE(grid->gameObject()->activeSelf());
    Settle(*grid);
    // Cancelling keeps the list held, so the count stays at the first playlist request.
    EXPECT_EQ(bridge->requests.size(), 1u);

    // Submitted: the keyword is asked for from page 0 and shown.
    search->InvokeClick();
    input.submit.Invoke("cats");
    Settle(*grid);
    Settle(*grid);
    ASSERT_EQ(bridge->requests.size(), 2u);
    EXPECT_EQ(bridge->requests[1].composite.query, "cats");
    EXPECT_EQ(grid->keywordsFilter(), "cats");
    EXPECT_EQ(grid->search().LabelText(), "cats");
    EXPECT_TRUE(grid->transform()->Find("FilteredHeader")->gameObject()->activeSelf());

    // Back later: the first page change after the showing drops the keyword, its label and headers.
    grid->Hide();
    grid->gameObject()->SetActive(false);
    // Opens without arguments, so the grid keeps what it had. The keyword outlives this step and
    // is dropped by the page change further down.
    grid->Open();
    grid->gameObject()->SetActive(true);
    grid->Show();
    Settle(*grid);
    // The 20 search results span three pages, so page 1 exists. Turning to it drops the keyword
    // and makes the grid ask for its playlist again.
    ToPage(*grid, 1);
    Settle(*grid);
    EXPECT_EQ(grid->keywordsFilter(), "");
    EXPECT_EQ(grid->search().LabelText(), "");
    EXPECT_FALSE(grid->transform()->Find("FilteredHeader")->gameObject()->activeSelf());
    EXPECT_TRUE(grid->transform()->Find("UnfilteredHeader")->gameObject()->activeSelf());
    EXPECT_EQ(bridge->requests.back().kind, "playlist");
    EXPECT_EQ(search->OnButtonClick.listenerCount(), 1u);
}

TEST_F(YoutubeGridsTest, PlaylistGridsPageByTheirChannelsAndOpenTheirVideoGridsWithCleanedTitles) {
    struct Title {
        const char* given;
        const char* shown;
    };
    // "360 " and "3D " are cut out together with their trailing space, then the first letter is
    // made a capital. So "a360 tour" becomes "atour" and then "Atour", and a title made of the two
    // marks alone ends up empty.
    for (const Title& t : {Title{"360 Nature 3D Walks", "Nature Walks"}, Title{"3D city", "City"},
                           Title{"360 3D ", ""}, Title{"a360 tour", "Atour"}, Title{"", ""}}) {
        EXPECT_EQ(YoutubeAppPlaylistsPanel::PlaylistTitle(t.given), t.shown) << t.given;
    }
    // The flat kind has no channel of its own, unlike the 3D kind whose channel is checked below.
    EXPECT_EQ(YoutubeAppPlaylistsPanel::ChannelId(YoutubeAppKind::YoutubeApp), "");

    YoutubeBridge* bridge = Bridge();
    bridge->answer = Numbered(20, "360 3D Trip");
    YoutubeAppPlaylistsPanel* grid =
        BuildYoutubeAppPlaylistsPanel(scripted->transform(), "Playlists", YoutubeAppKind::YoutubeApp3D, bridge);
    grid->gameObject()->SetActive(true);
    Settle(*grid);
    EXPECT_EQ(grid->TotalPages(), 2);
    // Playlist pages hold 16 tiles, not nine, so 20 playlists split into 16 and 4.
    EXPECT_EQ(grid->currentActiveItems().size(), 16u);
    ToPage(*grid, 1);
    EXPECT_EQ(grid->currentActiveItems().size(), 4u);
    // One request for the first page and one for the turn to the second. Unlike the video grid,
    // this one does not page through a list it holds.
    ASSERT_EQ(bridge->requests.size(), 2u) << "every page load asks again";
    for (const auto& request : bridge->requests) {
        EXPECT_EQ(request.playlists.userId, VideoSourceSettings::YoutubeChannel3D);
        EXPECT_EQ(request.playlists.count, 100);
        EXPECT_EQ(request.playlists.videoType, 1);
    }

    bridge->answer = std::nullopt;
    // Since each page load asks again, turning back is enough to meet the failing bridge and show
    // the error.
    ToPage(*grid, 0);
    EXPECT_EQ(ErrorText(*grid), "Failed to load playlists");
    bridge->answer = Numbered(20, "360 3D Trip");
    grid->UpdateActivePage();
    Settle(*grid);
    ToPage(*grid, 1);
    ASSERT_EQ(grid->currentActiveItems().size(), 4u);
    // The second tile of the second page is playlist 16 + 2 = 18. Its id is "360 3D Trip18", and
    // its title "360 3D Trip 18" is cleaned to "Trip 18".
    grid->currentActiveItems()[1]->InvokeClick();
    EXPECT_EQ(testing::TopWindow(*navigation), "YoutubeAppsVideoList3D");
    EXPECT_EQ(navigation->YoutubeAppsVideoList3DField->playlistId(), "360 3D Trip18");
    EXPECT_EQ(navigation->YoutubeAppsVideoList3DField->title(), "Trip 18");
    // The opened grid asks its playlist of the services on a worker: let that end with the test.
    Settle(*navigation->YoutubeAppsVideoList3DField);
}

TEST_F(YoutubeGridsTest, VimeoSearchesForPanoramicVideosAndShowsNothingToShowForNone) {
    VimeoBridge* bridge = engine::GameObject::Create("Vimeo", scripted->transform())->AddComponent<VimeoBridge>();
    // An empty list is a successful answer with no videos, so the grid has zero pages and no
    // request has failed.
    bridge->answer = Items{};
    VimeoAppPanel* grid = BuildVimeoAppPanel(scripted->transform(), "VimeoGrid", bridge);
    grid->Open("");
    grid->gameObject()->SetActive(true);
    grid->Show();
    Settle(*grid);
    EXPECT_EQ(grid->TotalPages(), 0);
    // Without a keyword an empty result shows no text. The same empty result after a search says
    // "Nothing to show".
    EXPECT_EQ(ErrorText(*grid), "");
    ASSERT_EQ(bridge->requests.size(), 1u);
    EXPECT_EQ(bridge->requests[0].keywords.keywords, "");
    EXPECT_EQ(bridge->requests[0].keywords.videoType, 0);

    VRButton* search = grid->transform()->Find(SOURCE_GRID_SEARCH)->gameObject()->GetComponent<VRButton>();
    search->InvokeClick();
    input.submit.Invoke("sharks");
    Settle(*grid);
    Settle(*grid);
    ASSERT_EQ(bridge->requests.size(), 2u) << "a keyword submitted after Show asks at once";
    EXPECT_EQ(bridge->requests[1].keywords.keywords, "sharks");
    // The type goes from 0 without a keyword to 2 with one, the value the 360 grid's search sends
    // as well.
    EXPECT_EQ(bridge->requests[1].keywords.videoType, 2);
    EXPECT_EQ(ErrorText(*grid), "Nothing to show");

    // Panoramic exactly with a keyword.
    bridge->answer = Numbered(2);
    grid->UpdateActivePage();
    Settle(*grid);
    ASSERT_EQ(grid->currentActiveItems().size(), 2u);
    EXPECT_TRUE(grid->items()[0]->isPanoramic);
    // New items are needed because the grid writes into the ones it gets, and the earlier two are
    // already marked panoramic.
    bridge->answer = Numbered(2);
    grid->SetKeyword("");
    Settle(*grid);
    Settle(*grid);
    ASSERT_EQ(grid->items().size(), 2u);
    EXPECT_FALSE(grid->items()[0]->isPanoramic);
}

// The scene's own windows on devservices, from the launcher's entry to a playlist's video.
TEST_F(YoutubeGridsTest, TheLauncherEntryLeadsThroughTheChannelsPlaylistsToAPlaylistsVideos) {
    navigation->OpenMainWindow();
    navigation->OpenYoutubeAppsPlaylists360();
    YoutubeAppPlaylistsPanel& playlists = *navigation->YoutubeAppsPlaylists360Field;
    Settle(playlists);
    EXPECT_EQ(playlists.TotalPages(), 2);
    ASSERT_EQ(playlists.currentActiveItems().size(), 16u);
    // The tile shows the playlist's full title. The window it opens gets the cleaned one, "Nature
    // Walks".
    EXPECT_EQ(playlists.currentActiveItems()[0]->titleText()->text(), "360 Nature 3D Walks");

    playlists.currentActiveItems()[0]->InvokeClick();
    YoutubeAppPanel& videos = *navigation->YoutubeAppsVideoList360Field;
    EXPECT_EQ(testing::TopWindow(*navigation), "YoutubeAppsVideoList360");
    EXPECT_EQ(videos.title(), "Nature Walks");
    Settle(videos);
    EXPECT_EQ(videos.items().size(), 100u);
    EXPECT_EQ(videos.TotalPages(), 12);
    const std::size_t asked = Sent(ITEMS_PATH);
    // A lower bound, so the test doesn't depend on the exact number of calls. The count is kept to
    // compare with after the playlist is opened again.
    EXPECT_GE(asked, 2u) << "100 items come in pages of 50";

    // The same playlist again: no request; another one: asked for.
    navigation->Back();
    Settle(playlists);
    playlists.currentActiveItems()[0]->InvokeClick();
    Settle(videos);
    // The video grid still holds this playlist's list, so opening it a second time sends no item
    // request.
    EXPECT_EQ(Sent(ITEMS_PATH), asked);
    navigation->Back();
    Settle(playlists);
    // The playlist grid has been shown three times by now, once at the start and twice after Back,
    // and each showing loads its page again.
    EXPECT_GE(Sent(PLAYLISTS_PATH), 3u) << "the playlists are asked for at every page load";
    playlists.currentActiveItems()[1]->InvokeClick();
    Settle(videos);
    EXPECT_GT(Sent(ITEMS_PATH), asked);
    EXPECT_EQ(videos.playlistId(), "PL360travel80000000000000000000000");
    EXPECT_EQ(videos.items().size(), 80u);

    // A tile plays its video on the 360 sphere.
    videos.currentActiveItems()[2]->InvokeClick();
    // The third tile is the video numbered 3, and its description reaches the player with the
    // panoramic flag that the 360 grid set.
    EXPECT_EQ(testing::TopWindow(*navigation), "VideoPlayerWindow");
    auto played = std::dynamic_pointer_cast<RemoteVideoItemDescription>(navigation->VideoPlayerWindowField->description());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->title, "360 travel #3");
    EXPECT_TRUE(played->isPanoramic);
    (void)WALKS;
}

}  // namespace
}  // namespace corvalin
