/*
 * Follows decks through the interface, from the panel's cards with small previews to the paged
 * resources window and on to the video player. The fixture logs in and opens the main window;
 * tests then switch the panel on and tick until the server's replies have filled the cards. Page
 * layout and card rebinding are tested on separately built objects, so that random seeds and the
 * order of replies can be controlled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/kernel/GameObject.h"
#include "media/player/VideoPlayerComponent.h"
#include "ui/navigation/MainWindow.h"
#include "sources/decks/DecksScene.h"
#include "tests/social/SocialSceneTest.h"

using namespace corvalin;
using Resource = Data::V4::Generated::Resource;
using Resources = std::vector<std::shared_ptr<Resource>>;

namespace {

// Ids and titles count up from 0, so order can be checked by id. The articles carry no data, and
// therefore no address to open.
Resources Articles(int count, const std::string& prefix = "r") {
    Resources resources;
    for (int i = 0; i < count; ++i) {
        auto resource = std::make_shared<Resource>();
        resource->id = prefix + std::to_string(i);
        resource->title = prefix + " " + std::to_string(i);
        resource->type = "article";
        resources.push_back(resource);
    }
    return resources;
}

class DeckViewsTest : public corvalin::testing::SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        // Logins reach the decks panel through the networking manager's events.
        Container::RegisterInstance<INetworkingManager>(manager);
        LogInAndClear(*api);
        root = navigation->MainWindowField->gameObject()->transform()->parent();
        // The true argument lets the search reach inactive objects, as the tests switch the panel
        // on themselves.
        panel = root->gameObject()->GetComponentInChildren<DecksPanel>(true);
        window = root->gameObject()->GetComponentInChildren<ResourcesWindow>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(window, nullptr);
        navigation->OpenMainWindow();
    }
    // The active deck cards by deck id.
    std::map<std::string, DeckView*> Cards() {
        std::map<std::string, DeckView*> cards;
        // The menu's list can hold null or switched-off cards, which are skipped so that only
        // cards on show are counted.
        for (DeckView* card : panel->menu()->Instances()) {
            if (card && card->gameObject()->activeSelf()) cards[card->deckId()] = card;
        }
        return cards;
    }
    // The server's user has three decks: deck-mix, deck-empty and deck-top. A card can appear
    // before its resources have come, and its count text stays empty until then, so waiting for
    // the cards alone would be too early.
    bool CardsShowCounts() {
        auto cards = Cards();
        return cards.size() == 3 && std::all_of(cards.begin(), cards.end(), [](const auto& card) {
                   return !card.second->resourceCount()->text().empty();
               });
    }

    engine::Transform* root = nullptr;
    DecksPanel* panel = nullptr;
    ResourcesWindow* window = nullptr;
};

TEST_F(DeckViewsTest, ADeckOf17ShowsItsCountFourPreviewPagesAndAWindowOfThreePages) {
    engine::GameObject* catalogue = root->Find("MainWindow/Content/ZoltPanel")->gameObject();
    panel->gameObject()->SetActive(true);
    EXPECT_FALSE(catalogue->activeSelf()) << "the panel stands in for the home grids";
    ASSERT_TRUE(TickUntil([&] { return CardsShowCounts(); }));
    DeckView* mix = Cards().at("deck-mix");
    EXPECT_EQ(mix->title()->text(), "My mix");
    EXPECT_EQ(mix->resourceCount()->text(), "17 NEW");
    // Previews hold four cards a page, so 17 resources would need five pages; the preview stops at
    // four.
    EXPECT_EQ(mix->Count(), 4);
    EXPECT_EQ(mix->vrPages()->TotalPages(), 4);
    EXPECT_EQ(Cards().at("deck-empty")->resourceCount()->text(), "0 NEW");
    // Only the first page is shown at rest; its neighbour waits faded out.
    std::vector<ResourcesPageView*> previews = mix->menu()->Instances();
    // Four pages are served by three page views.
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_TRUE(previews[0]->gameObject()->activeSelf());
    EXPECT_EQ(previews[0]->views().size(), 4u);
    EXPECT_FALSE(previews[1]->gameObject()->activeSelf());

    mix->enterDeckButton()->InvokeClick();
    ASSERT_TRUE(TickUntil([&] { return navigation->NameOf(navigation->OpenedWindows().back()) == RESOURCES_WINDOW; }));
    EXPECT_EQ(window->resources().size(), 17u);
    // Window pages hold seven cards: 17 = 7 + 7 + 3.
    EXPECT_EQ(window->vrPages()->TotalPages(), 3);
    std::vector<std::size_t> sizes;
    std::vector<ResourcesPageView*> pages = window->menu()->Instances();
    for (ResourcesPageView* page : pages) sizes.push_back(page->views().size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{7, 7, 3}));
    for (ResourceView* card : pages[2]->views()) EXPECT_FALSE(pages[2]->IsBig(card)) << "the last page is a grid";

    // A left swipe anywhere turns to the next page; on the last one nothing changes.
    for (int expected : {1, 2, 2}) {
        window->Swipe(Swipe::Left);
        EXPECT_EQ(window->vrPages()->ActivePageId(), expected);
        EXPECT_EQ(window->menu()->TargetParameter(), static_cast<float>(expected));
    }
    window->Swipe(Swipe::Right);
    EXPECT_EQ(window->vrPages()->ActivePageId(), 1);
    // Vertical swipes don't turn pages.
    window->Swipe(Swipe::Up);
    EXPECT_EQ(window->vrPages()->ActivePageId(), 1);

    // The same deck shown again (back from an article) keeps its page; another starts on its first.
    navigation->OpenResourcesWindow(Resources(window->resources()));
    // A copied list with the same resources counts as the same deck, so the page reached by
    // swiping is kept.
    EXPECT_EQ(window->vrPages()->ActivePageId(), 1);
    navigation->OpenResourcesWindow(Articles(3));
    EXPECT_EQ(window->vrPages()->ActivePageId(), 0);
    EXPECT_EQ(window->vrPages()->TotalPages(), 1);

    navigation->Back();
    panel->gameObject()->SetActive(false);
    // Hiding the panel brings the home grids back.
    EXPECT_TRUE(catalogue->activeSelf());
}

TEST_F(DeckViewsTest, AFullPageIsAMosaicOfFiveSmallAndTwoBigCardsForEverySeedAndOtherCountsFillWholeRows) {
    ResourcesPageView* page = BuildResourcesPage(root, 3, 3, 7, 2);
    for (std::uint32_t seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE(seed);
        // Must come before Init, which picks the places of the big cards. The seed makes a failing
        // layout repeatable.
        ResourcesPageView::SeedRandom(seed);
        page->Init(Articles(7));
        std::vector<ResourceView*> cards = page->views();
        ASSERT_EQ(cards.size(), 7u);
        EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [&](ResourceView* c) { return page->IsBig(c); }), 2);
        // Seven distinct cards: none is used for two resources.
        EXPECT_EQ(std::set<ResourceView*>(cards.begin(), cards.end()).size(), 7u);
        // Wherever the mosaic puts a card, views() keeps the order of the resources.
        for (std::size_t n = 0; n < cards.size(); ++n) EXPECT_EQ(cards[n]->resource()->id, "r" + std::to_string(n));
    }
    // The same page is filled again with another count, so it must also let go of its mosaic
    // layout.
    page->Init(Articles(5));
    std::vector<ResourceView*> grid = page->views();
    ASSERT_EQ(grid.size(), 5u);
    // Whole rows: cards 0-2 share a row, card 3 starts the next one, one cell below.
    const float row0 = grid[0]->transform()->position().y;
    EXPECT_FLOAT_EQ(grid[2]->transform()->position().y, row0);
    // Lower rows have smaller y values.
    EXPECT_LT(grid[3]->transform()->position().y, row0);
    EXPECT_FLOAT_EQ(grid[3]->transform()->position().x, grid[0]->transform()->position().x);
    EXPECT_FLOAT_EQ(grid[4]->transform()->position().y, grid[3]->transform()->position().y);
    page->Clear();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_FALSE(grid[0]->gameObject()->activeSelf());
}

TEST_F(DeckViewsTest, ACardReboundBeforeItsReplyShowsTheSecondDeckOnlyAndALoginRebindsEveryCard) {
    DeckView* templateCard = root->Find("MainWindow/Content/DecksPanel/DeckView")->GetComponent<DeckView>();
    // A clone is bound instead of the scene's own template, which stays unchanged for the panel.
    DeckView* card = engine::GameObject::Instantiate(templateCard->gameObject(), root)->GetComponent<DeckView>();
    engine::Promise<Resources> first;
    engine::Promise<Resources> second;
    // The two callbacks add 1 and 10, so the total tells which one ran: 10 means the second alone,
    // once.
    int opened = 0;
    card->Init("deck-a", "A", first, [&] { ++opened; });
    card->Init("deck-b", "B", second, [&] { opened += 10; });
    // The replies come in reverse order. The one for deck-a arrives last with 17 articles, and the
    // card must ignore it because it now belongs to deck-b.
    second.Resolve(Articles(5, "b"));
    first.Resolve(Articles(17, "a"));
    EXPECT_EQ(card->title()->text(), "B");
    EXPECT_EQ(card->resourceCount()->text(), "5 NEW");
    EXPECT_EQ(card->resources().size(), 5u);
    // Five resources at four a page need two preview pages.
    EXPECT_EQ(card->Count(), 2);
    card->enterDeckButton()->InvokeClick();
    EXPECT_EQ(opened, 10);
    // Clearing also detaches the click callback, so the next click leaves the total at 10.
    card->Clear();
    card->enterDeckButton()->InvokeClick();
    EXPECT_EQ(opened, 10);

    panel->gameObject()->SetActive(true);
    ASSERT_TRUE(TickUntil([&] { return CardsShowCounts(); }));
    // Overwrites the titles by hand, so that the right ones can only come back through a rebind.
    for (const auto& [id, shown] : Cards()) shown->title()->SetText("stale");
    // The request log is emptied before the login, so a decks request found later belongs to the
    // reload.
    server().ClearRequests();
    ASSERT_TRUE(Settle(manager->Login()));
    ASSERT_TRUE(TickUntil([&] {
        // The size is tested first, so at() isn't called while the panel is still short of cards.
        auto cards = Cards();
        return cards.size() == 3 && cards.at("deck-top")->title()->text() == "Top stories";
    }));
    EXPECT_EQ(Cards().at("deck-mix")->title()->text(), "My mix");
    EXPECT_EQ(Cards().at("deck-mix")->resourceCount()->text(), "17 NEW");
    auto requests = server().requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const auto& r) { return r.path == "/api/v2/users/me/decks"; }))
        << "a login reloads the decks";
}

TEST_F(DeckViewsTest, CardsPlayVideosAndOpenOnlyHttpArticlesWithTheirTintResetByAPreview) {
    ResourcesPageView* page = BuildResourcesPage(root, 3, 3, 7, 2);
    auto video = std::make_shared<Resource>();
    video->id = "youtube:zt01";
    video->title = "A video";
    video->type = "video";
    auto data = std::make_shared<Data::V4::Generated::VideoResourceData>();
    data->durationMs = 61000;
    video->data = data;
    auto local = Articles(1, "local")[0];
    // An article with an address that is not http(s), while the next one has no data at all.
    // Neither may open a window.
    auto article = std::make_shared<Data::V4::Generated::ArticleResourceData>();
    article->url = "file:///etc/passwd";
    local->data = article;
    auto bare = Articles(1, "bare")[0];
    auto pictured = Articles(1, "pictured")[0];
    pictured->previewUrl = server().baseUrl() + "/youtube-img/vi/pictured/mqdefault.jpg";
    // The cards follow this order: 0 is the video, 1 the local file, 2 the bare article and 3 the
    // one with a picture.
    page->Init({video, local, bare, pictured});
    std::vector<ResourceView*> cards = page->views();
    ASSERT_EQ(cards.size(), 4u);

    EXPECT_TRUE(cards[0]->playButton()->Condition());
    EXPECT_FALSE(cards[1]->playButton()->Condition());
    // Without a preview the card shows a black texture under the default tint.
    EXPECT_EQ(cards[2]->picture()->color(), ResourceView::DefaultColor);
    EXPECT_EQ(cards[2]->picture()->texture(), engine::Texture2D::blackTexture());
    // The picture is loaded over the network, so the change of tint takes some frames.
    ASSERT_TRUE(TickUntil([&] { return cards[3]->picture()->color() == engine::Color::white(); }))
        << "an arriving preview resets the tint";

    // Remembered before the clicks, because a refused click is seen only by the window stack not
    // growing.
    const std::size_t depth = navigation->OpenedWindows().size();
    cards[1]->playButton()->InvokeClick();
    cards[2]->playButton()->InvokeClick();
    EXPECT_EQ(navigation->OpenedWindows().size(), depth) << "no article without an http(s) address opens";
    cards[0]->playButton()->InvokeClick();
    ASSERT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "VideoPlayerWindow");
    auto* player = navigation->VideoPlayerWindowField.get();
    ASSERT_NE(player->description(), nullptr);
    EXPECT_EQ(player->description()->title, "A video");
    navigation->Back();
}

}  // namespace
