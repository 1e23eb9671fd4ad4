/*
 * Checks two grids of followed users: MyCirclesPanel, which asks for one page and shows every user
 * in the reply, and MyCirclesPanel2, which asks for the whole circle and splits it into pages
 * itself. Both read the same scripted path, and the request log shows which parameters each one
 * sent. Tests switch the panel or its parent on, tick until a reply has taken effect, then count
 * buttons, pages and pool entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "social/profile/MyCirclesPanel.h"
#include "social/profile/MyCirclesPanel2.h"
#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileWindow.h"
#include "social/profile/ProfileWindowBuilder.h"
#include "tests/social/SocialSceneTest.h"
#include "ui/menus/PageDotsBuilder.h"

using namespace corvalin;
using engine::GameObject;

namespace {

constexpr const char* FOLLOWING = "/api/users/me/following";

// Numbers the users from 0, c-0 with circle0 and so on. The comma goes before every user but the
// first, so a count of 0 gives [].
std::string Users(int count) {
    std::string body = "[";
    for (int i = 0; i < count; ++i) {
        body += std::string(i ? "," : "") + R"({"_id":"c-)" + std::to_string(i) + R"(","username":"circle)" +
                std::to_string(i) + "\"}";
    }
    return body + "]";
}

class CirclesPanelsTest : public corvalin::testing::SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        Container::RegisterInstance<INetworkingManager>(manager);
    }
    // The header always claims a total of 1, so a page count above 1 can only come from the users
    // in the body.
    void Script(int users, int times = -1) {
        server().ScriptReply("GET", FOLLOWING, {200, {{"X-Total-Count", "1"}}, Users(users), "application/json", 0,
                                                false, times});
    }
    static devservices::LoggedRequest Last() {
        devservices::LoggedRequest found;
        for (const auto& request : server().requests()) {
            if (request.path == FOLLOWING) found = request;
        }
        return found;
    }
    std::size_t Sent(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server().requests()) count += request.path == path;
        return count;
    }
};

TEST_F(CirclesPanelsTest, ThePlainGridShowsEveryUserOfTheReplyAndARefreshGivesEachButtonBackOnce) {
    LogInAndClear(*api);
    GameObject* object = GameObject::Create("MyCirclesPanel");
    object->SetActive(false);
    MyCirclesPanel::SceneValues values;
    values.requestKind = CircleRequestKind::Following;
    values.contentPanel = GameObject::Create("Content", object->transform())->transform();
    values.profileButtonTemplate = ProfileWindowBuilder::BuildProfileButton(object->transform());
    values.pages = PageDotsBuilder::Build(object->transform(), 5, 2.0f, -1.0f);
    auto* panel = object->AddComponent<MyCirclesPanel>(values);
    panel->RefreshCircles(0);  // not enabled yet: nothing asked
    object->SetActive(true);
    EXPECT_EQ(panel->pool()->AvailableCount(), MyCirclesPanel::POOL_SIZE);

    // Fourteen users against a per_page of 9 show that the grid does not cut the reply. The reply
    // is scripted for a single use, leaving the next refresh to the next script.
    Script(14, 1);
    panel->RefreshCircles(0);
    ASSERT_TRUE(TickUntil([&] { return panel->currentActiveProfileButtons().size() == 14; }));
    EXPECT_EQ(panel->currentActiveProfileButtons()[13]->ProfileItem()->userName, "circle13");
    EXPECT_EQ(Last().params,
              (std::vector<std::pair<std::string, std::string>>{
                  {"fields", ProfileWindow::PROFILE_FIELDS}, {"page", "1"}, {"per_page", "9"}}));

    Script(3, 1);
    panel->RefreshCircles(0);
    // The old buttons go back as soon as the refresh is called, before its reply arrives.
    EXPECT_TRUE(panel->currentActiveProfileButtons().empty());
    EXPECT_EQ(panel->pool()->AvailableCount(), 14) << "every button back, none twice";
    ASSERT_TRUE(TickUntil([&] { return panel->currentActiveProfileButtons().size() == 3; }));
    // Three of the fourteen are out again: 14 - 3 = 11.
    EXPECT_EQ(panel->pool()->AvailableCount(), 11);

    // A failure is logged and leaves the grid empty.
    server().ScriptReply("GET", FOLLOWING, {500, {}, "down", "text/plain", 0, false, 1});
    panel->RefreshCircles(0);
    // The refresh has already emptied the grid, so only the log line can tell that the failure has
    // arrived.
    ASSERT_TRUE(TickUntil([&] {
        return !appLogLines.empty() && appLogLines.back().tag == "MyCirclesPanel";
    }));
    EXPECT_TRUE(panel->currentActiveProfileButtons().empty());
}

TEST_F(CirclesPanelsTest, ThePagedGridCountsPagesFromTheWholeCircle) {
    LogInAndClear(*api);
    GameObject* parent = GameObject::Create("Parent");
    // Off until a reply is scripted, since switching it on starts the load.
    parent->SetActive(false);
    MyCirclesPanel2* panel = ProfileWindowBuilder::BuildCircles(parent->transform());
    struct Case {
        int users;
        int pages;
    };
    // Nine users just fill one page and twelve need a second. The page counts differ, so the
    // second case cannot pass on what the first left behind.
    for (const Case& c : {Case{9, 1}, Case{12, 2}}) {
        SCOPED_TRACE(c.users);
        server().ClearScriptedReplies();
        Script(c.users);
        parent->SetActive(true);
        ASSERT_TRUE(TickUntil(
            [&] { return panel->CurrentState() == PaginatedMenuBase::Ready && panel->TotalPages() == c.pages; }));
        EXPECT_EQ(panel->currentActiveItems().size(), 9u);
        // The whole circle is asked for: no page keys.
        EXPECT_EQ(Last().params,
                  (std::vector<std::pair<std::string, std::string>>{{"fields", ProfileWindow::PROFILE_FIELDS}}));
        // Switching off here lets the next activation load afresh with the newly scripted reply.
        parent->SetActive(false);
    }
    server().ClearScriptedReplies();
    Script(0);
    parent->SetActive(true);
    ASSERT_TRUE(TickUntil([&] { return panel->CurrentState() == PaginatedMenuBase::Error; }));
    EXPECT_EQ(panel->errorHandlingSettings().ErrorText->text(), MyCirclesPanel2::NOTHING_TO_SHOW);
}

TEST_F(CirclesPanelsTest, WithoutATokenThePagedGridAsksNothingAndALoginReloadsIt) {
    GameObject* parent = GameObject::Create("Parent");
    MyCirclesPanel2* panel = ProfileWindowBuilder::BuildCircles(parent->transform());
    ASSERT_TRUE(TickUntil([&] { return panel->CurrentState() == PaginatedMenuBase::Error; }));
    EXPECT_EQ(panel->errorHandlingSettings().ErrorText->text(), MyCirclesPanel2::NOT_AUTHORIZED);
    EXPECT_EQ(Sent(FOLLOWING), 0u);

    // Has to be in place before the login, which triggers the reload.
    Script(2);
    ASSERT_TRUE(Settle(manager->Login()));
    ASSERT_TRUE(TickUntil([&] { return panel->currentActiveItems().size() == 2; }));
    // Exactly one request in all: none while there was no token, and a single load for the login.
    EXPECT_EQ(Sent(FOLLOWING), 1u);
}

}  // namespace
