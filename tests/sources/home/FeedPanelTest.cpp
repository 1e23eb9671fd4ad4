/*
 * Tests two forms of the home feed against the test server: the paged panel and the single-page
 * one. The fixture registers a social API over the test's networking manager, and Feeds() picks
 * the feed requests out of the server's log, so tests can tell what was asked as well as what is
 * shown. A panel without a session must send nothing. With one, the tests follow the query, the
 * rows, playback from a row, and refreshes that return fewer items.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "media/player/VideoPlayerComponent.h"
#include "sources/home/FeedPanel.h"
#include "sources/home/HomeScene.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/sources/home/HomeTestSupport.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/l10n/LocalisationTable.h"
#include "ui/menus/PageDotsBuilder.h"

namespace corvalin {
namespace {

using engine::GameObject;

class FeedPanelTest : public testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        GameObject::Create("l10n")->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        Container::RegisterInstance<IConfiguration>(std::make_shared<testing::HomeSwitches>());
        Container::RegisterInstance<INetworkingManager>(manager);
        Container::RegisterInstance<SocialApi>(std::make_shared<SocialApi>(manager));
        navigation = testing::MakeNavigation();
    }

    std::vector<devservices::LoggedRequest> Feeds() const {
        std::vector<devservices::LoggedRequest> feeds;
        for (const auto& request : server().requests()) {
            if (request.path == "/api/v2/feed") feeds.push_back(request);
        }
        return feeds;
    }
    // Drops the entry at index 2 and sets the total header to match the two that remain. The
    // scripted reply stays in force for later refreshes, since the loop below relies on it twice.
    void TwoItemFeed() {
        auto all = nlohmann::json::parse(*server().fixtures().Read("api/feed.json"));
        all.erase(all.begin() + 2);
        server().ScriptReply("GET", "/api/v2/feed", {200, {{"X-Total-Count", "2"}}, all.dump(), "application/json"});
    }
    FeedPanel2* ShownPanel() {
        GameObject* holder = GameObject::Create("Home");
        holder->SetActive(false);
        FeedPanel2* panel = BuildFeedPanel(holder->transform());
        holder->SetActive(true);
        Frames(2);
        // Either rows or a visible error ends the wait, so the helper serves both the logged-in
        // and the logged-out test. The frames after it let the panel finish showing.
        TickUntil([&] { return !panel->currentActiveItems().empty() || panel->errorHandlingSettings().ErrorDataHolder->activeSelf(); });
        Frames(40);
        return panel;
    }
    // An empty string means that no error is on show, even if the hidden text still holds an old
    // message.
    static std::string Error(const FeedPanel2* panel) {
        const auto& errors = panel->errorHandlingSettings();
        return errors.ErrorDataHolder->activeSelf() ? errors.ErrorText->text() : std::string();
    }

    std::shared_ptr<Navigation> navigation;
};

TEST_F(FeedPanelTest, WithoutASessionTheFeedAsksNothingAndSaysSo) {
    FeedPanel2* panel = ShownPanel();
    EXPECT_EQ(Error(panel), "You have to authorize to watch this content");
    EXPECT_TRUE(Feeds().empty());
}

TEST_F(FeedPanelTest, ThePagedFeedSendsTheFeedQueryAndShowsTheRowsOfThePage) {
    // Logging in comes before the panel is built, because showing the panel already sends the
    // first feed request.
    LogInAndClear(*Container::GetInstance<SocialApi>());
    FeedPanel2* panel = ShownPanel();
    ASSERT_EQ(Feeds().size(), 1u);
    using Params = std::vector<std::pair<std::string, std::string>>;
    // The parameters are compared as a list of pairs, so their order and any extra one count too.
    // The first page is sent as 1, with three items to a page.
    EXPECT_EQ(Feeds()[0].params,
              (Params{{"feedV2", "true"},
                      {"fields", "metaTags,_id,title,icon,created_ts,count,source,viewCount,duration,users,"
                                 "isBookmarkedByMe,commentCount"},
                      {"filter", "source:youku|source:youtube"},
                      {"page", "1"},
                      {"per_page", "3"},
                      {"sort", "-created"}}));
    ASSERT_EQ(panel->currentActiveItems().size(), 3u);
    VRFeedElement* first = panel->currentActiveItems()[0].get();
    EXPECT_EQ(first->titleText()->text(), "Friends' pick 1");
    EXPECT_EQ(first->comentsCountText()->text(), "2 comments");
    EXPECT_EQ(first->OnButtonClick.listenerCount(), 1u);
    first->playButton()->InvokeClick();
    ASSERT_EQ(testing::TopWindow(*navigation), "VideoPlayerWindow");
    auto played = std::dynamic_pointer_cast<RemoteVideoItemDescription>(navigation->VideoPlayerWindowField->description());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->schemeId(), "youtube:feed01");

    // The shorter reply has to be in place before Refresh. Going from three rows to two shows that
    // the third is taken away.
    TwoItemFeed();
    panel->Refresh();
    Frames(2);
    TickUntil([&] { return panel->currentActiveItems().size() == 2; });
    EXPECT_EQ(panel->currentActiveItems().size(), 2u);
}

TEST_F(FeedPanelTest, RefreshingTheSinglePageFeedNeverShowsMoreThanThreeRowsOrOneTwice) {
    // Puts the panel together by hand, with its rows under a content object of their own, so that
    // the rows can be counted there apart from the template.
    GameObject* holder = GameObject::Create("Feed");
    GameObject* content = GameObject::Create("Content", holder->transform());
    FeedPanel::SceneValues values;
    values.feedItemTemplate = BuildFeedRow(holder->transform());
    values.feedItemTemplate->gameObject()->SetActive(false);
    values.contentPanel = content->transform();
    values.pages = PageDotsBuilder::Build(holder->transform(), 3, 3, -1);
    FeedPanel* panel = holder->AddComponent<FeedPanel>(values);

    panel->RefreshFeed(0);  // no session: nothing
    Frames(5);
    EXPECT_TRUE(Feeds().empty());
    LogInAndClear(*Container::GetInstance<SocialApi>());
    // Rounds 0 and 1 expect three rows and rounds 2 and 3 expect two. Each count is refreshed
    // twice, so rows added on top of the old ones would show.
    for (int refresh = 0; refresh < 4; ++refresh) {
        if (refresh == 2) TwoItemFeed();
        const std::size_t before = Feeds().size();
        panel->RefreshFeed(0);
        // Waits for a new request first. In rounds 1 and 3 the rows from the round before already
        // have the expected count, so waiting on the count alone would end before the refresh did
        // anything.
        ASSERT_TRUE(TickUntil([&] { return Feeds().size() > before; }));
        Frames(10);
        const std::size_t expected = refresh >= 2 ? 2u : 3u;
        ASSERT_TRUE(TickUntil([&] { return panel->currentActiveItems().size() == expected; }));
        // A set of pointers: a row listed twice collapses into one and makes the size fall short
        // of the expected count.
        std::set<VRFeedElement*> rows;
        int shownUnderContent = 0;
        for (const auto& row : panel->currentActiveItems()) rows.insert(row.get());
        for (std::size_t i = 0; i < content->transform()->childCount(); ++i) {
            // Counts active children only, so hidden rows kept for reuse are allowed, while a
            // stale row left visible raises the sum.
            shownUnderContent += content->transform()->GetChild(i)->gameObject()->activeSelf();
        }
        EXPECT_EQ(rows.size(), expected);
        EXPECT_EQ(shownUnderContent, static_cast<int>(expected));
    }
    EXPECT_EQ(values.pages->TotalPages(), 1);
}

}  // namespace
}  // namespace corvalin
