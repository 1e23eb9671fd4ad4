/*
 * Drives a ReactionsPanel through a small hand-built scene against the test server. SetUp logs in,
 * builds the content parent, tile template, page dots and two status objects, and passes page
 * changes on to the panel. A test scripts a reply if it needs one, calls Show, waits for the
 * loading object to go inactive, then reads the tiles, the pool and the status objects. Clicking a
 * tile opens the shared video player, whose description shows which reaction reached it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/kernel/GameObject.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/profile/ProfileItem.h"
#include "social/reactions/ReactionsPanel.h"
#include "sources/home/VideoElementButton.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/social/SocialSceneTest.h"
#include "ui/menus/PageDotsBuilder.h"

using namespace corvalin;
using engine::GameObject;

namespace {

class ReactionsPanelTest : public corvalin::testing::SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        LogInAndClear(*api);
        GameObject* object = GameObject::Create("ReactionsPanel");
        object->SetActive(false);
        ReactionsPanel::SceneValues values;
        values.contentPanel = GameObject::Create("Content", object->transform())->transform();
        GameObject* tile = GameObject::Create("Tile", object->transform());
        tile->SetActive(false);
        VideoElementButton::SceneValues parts;
        parts.pictureImage = GameObject::Create("Picture", tile->transform())->AddComponent<engine::ui::RawImage>();
        parts.titleText = GameObject::Create("Title", tile->transform())->AddComponent<engine::ui::Text>();
        values.videoItemTemplate = tile->AddComponent<VideoElementButton>(parts);
        // The test keeps the same pointer the panel receives, so NextPage and TotalPages in the
        // tests act on the panel's own dots.
        values.vrPages = pages = PageDotsBuilder::Build(object->transform(), 5, 2.0f, -1.0f);
        values.noReacionsText = noReactions = GameObject::Create("NoReactions", object->transform());
        values.loadingText = loading = GameObject::Create("Loading", object->transform());
        panel = object->AddComponent<ReactionsPanel>(values);
        // The listener holds a Ref and tests it, so a page change arriving after the panel is gone
        // does nothing.
        engine::Ref<ReactionsPanel> wired(panel);
        pages->OnPageChanged.AddPersistentListener([wired](int page) {
            if (wired) wired->RefreshEvents(page);
        });
    }

    static std::shared_ptr<ProfileItem> User(const std::string& uid, bool own) {
        auto item = std::make_shared<ProfileItem>();
        item->uid = uid;
        item->isOwnProfile = own;
        return item;
    }
    // Only tells something once a load has switched the loading object on; while it is off, the
    // condition already holds.
    bool Loaded() {
        return TickUntil([&] { return !loading->activeSelf(); });
    }
    // The reaction the player gets from the first tile.
    std::string FirstTilesReaction() {
        // Needs at least one shown tile; both callers assert the count first.
        panel->shownTiles().front()->InvokeClick();
        auto played = std::dynamic_pointer_cast<RemoteVideoItemDescription>(navigation->VideoPlayerWindowField->description());
        // The player plays one video at a time: the next tile finds it closed.
        navigation->VideoPlayerWindowField->Close();
        // The fallback text keeps "no remote video was opened" apart from an empty reaction, which
        // is a valid result.
        return played ? played->myReaction : "(nothing played)";
    }
    // The total goes out in its own header, so it can differ from the number of items in the body.
    // A count of 2 gives ids r0 and r1 with a comma only before the second.
    void ScriptReactions(int count, int total) {
        std::string body = "[";
        for (int i = 0; i < count; ++i) {
            body += std::string(i ? "," : "") + R"({"_id":"r)" + std::to_string(i) +
                    R"(","type":"lol","payload":{"resourceType":"video","uid":"youtube:v)" + std::to_string(i) +
                    R"(","title":"Video )" + std::to_string(i) + R"(","emoji":"lol"}})";
        }
        body += "]";
        server().ScriptReply("GET", "/api/v2/reactions",
                             {200, {{"X-Total-Count", std::to_string(total)}}, body, "application/json", 0, false, 1});
    }

    ReactionsPanel* panel = nullptr;
    VRPages* pages = nullptr;
    GameObject* noReactions = nullptr;
    GameObject* loading = nullptr;
};

TEST_F(ReactionsPanelTest, OwnReactionsKeepTheViewersReactionAndAnotherUsersLoseIt) {
    panel->Show(User("user-01", true));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(panel->tilePool()->AvailableCount(), 16) << "18 made with the panel";
    ASSERT_EQ(panel->shownTiles().size(), 2u);
    EXPECT_EQ(panel->shownTiles()[0]->titleText()->text(), "Friends' pick 1");
    EXPECT_FALSE(noReactions->activeSelf());
    EXPECT_EQ(FirstTilesReaction(), "wow");

    // The same uid is shown again with only isOwnProfile changed, so a different reaction can come
    // only from that flag.
    panel->Hide();
    panel->Show(User("user-01", false));
    ASSERT_TRUE(Loaded());
    ASSERT_EQ(panel->shownTiles().size(), 2u);
    EXPECT_EQ(FirstTilesReaction(), "");
    EXPECT_EQ(panel->tilePool()->AvailableCount() + panel->tilePool()->UnrecycledCount(), 18);
}

TEST_F(ReactionsPanelTest, APageShowsAtMostPerPageTilesAndAnEmptyReplyTheNoReactionsObject) {
    // 12 reactions at 9 a page fill the first page and leave 3, hence two pages.
    ScriptReactions(12, 12);
    panel->Show(User("user-02", false));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(panel->shownTiles().size(), 9u);
    EXPECT_EQ(pages->TotalPages(), 2);

    // Scripted before NextPage, because the page change is what starts the next request.
    ScriptReactions(0, 0);
    pages->NextPage();
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(panel->shownTiles().empty());
    EXPECT_TRUE(noReactions->activeSelf());
    EXPECT_EQ(panel->tilePool()->AvailableCount(), 18) << "every tile back";
}

TEST_F(ReactionsPanelTest, AFailedLoadHidesTheLoadingObjectAndIsLogged) {
    server().ScriptReply("GET", "/api/v2/reactions", {500, {}, "down", "text/plain", 0, false, 1});
    panel->Show(User("user-01", true));
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(panel->shownTiles().empty());
    bool logged = false;
    // One line with the panel's tag is enough; lines from other sources are ignored.
    for (const auto& line : appLogLines) logged |= line.tag == ReactionsPanel::TAG;
    EXPECT_TRUE(logged);
}

}  // namespace
