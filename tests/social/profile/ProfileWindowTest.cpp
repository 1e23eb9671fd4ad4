/*
 * Drives the profile window through the navigation as a user would and checks its header, tabs,
 * buttons and panels. What is shown depends on whose profile it is, whether there is a token and
 * whether the money switch is on, so each test sets these before opening the window. There is one
 * window object, reinitialised for each user and not stacked, and the shared window pointer relies
 * on that. Replies from the server come later, so tests separate what must hold at once from what
 * they wait for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/config/FireBaseConfiguration.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "social/profile/MyCirclesPanel2.h"
#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileWindow.h"
#include "social/rewards/BrimtokensInfo.h"
#include "tests/social/SocialSceneTest.h"

using namespace corvalin;
using engine::GameObject;
using Types = ProfileWindow::Types;

namespace {

// Writes "NAME shown" / "NAME hidden" as its object is enabled and disabled.
class Recorder : public engine::Component {
public:
    // All recorders in a test write to one shared log, which is what makes the order between
    // different panels visible.
    Recorder(std::shared_ptr<std::vector<std::string>> log, std::string name)
        : _log(std::move(log)), _name(std::move(name)) {}
    void OnEnable() override { _log->push_back(_name + " shown"); }
    void OnDisable() override { _log->push_back(_name + " hidden"); }

private:
    std::shared_ptr<std::vector<std::string>> _log;
    std::string _name;
};

class ProfileWindowTest : public corvalin::testing::SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        Container::RegisterInstance<INetworkingManager>(manager);
        // The switch is global, so it is put in a known state before the window exists and again
        // in TearDown, where a test may have left it on.
        FireBaseConfiguration::OnFirebaseEvent({"money_enabled", "false"});
        navigation->OpenMainWindow();
        // A borrowed pointer: navigation owns the window and keeps the same one for the whole
        // test.
        window = navigation->ProfileWindowField.get();
    }
    void TearDown() override {
        FireBaseConfiguration::OnFirebaseEvent({"money_enabled", "false"});
        SocialSceneTest::TearDown();
    }
    static std::shared_ptr<ProfileItem> User(const std::string& uid, const std::string& name) {
        auto item = std::make_shared<ProfileItem>();
        item->uid = uid;
        item->userName = name;
        return item;
    }
    std::vector<Types> ShownTabs() const {
        std::vector<Types> shown;
        // The result follows the order of the window's own tab table, so comparisons with it check
        // order as well as visibility.
        for (const auto& tab : window->tabs()) {
            if (tab.Tab->gameObject()->activeSelf()) shown.push_back(tab.Type);
        }
        return shown;
    }
    // Finds the button even while its tab is hidden, which lets a test click a tab the user cannot
    // see. An unknown type gives null, and callers do not check for it.
    VRButton* Tab(Types type) const {
        for (const auto& tab : window->tabs()) {
            if (tab.Type == type) return tab.Tab;
        }
        return nullptr;
    }
    bool Shown(VRButton* button) const { return button->gameObject()->activeSelf(); }
    std::size_t Requests(const std::string& method, const std::string& path) const {
        // The log is stored in a local first, so begin and end belong to the same list even while
        // more requests come in.
        auto logged = server().requests();
        return static_cast<std::size_t>(std::count_if(logged.begin(), logged.end(), [&](const auto& r) {
            return r.method == method && r.path == path;
        }));
    }
    std::string Top() const { return navigation->NameOf(navigation->OpenedWindows().back()); }
    // Find has to succeed, since its result is used at once; the names are those of direct panels
    // of the window.
    GameObject* Child(const std::string& name) const { return window->transform()->Find(name)->gameObject(); }

    ProfileWindow* window = nullptr;
};

TEST_F(ProfileWindowTest, AnotherUserWithoutATokenShowsTheReactionsTabAloneWhichDoesNothingAndNoFollow) {
    navigation->OpenProfileWindow(User("user-02", "viewer2"));
    EXPECT_EQ(Top(), "ProfileWindow");
    EXPECT_EQ(window->nameLabel()->text(), "viewer2");
    EXPECT_EQ(window->connectionsLabel()->text(), "0 connections");
    EXPECT_EQ(ShownTabs(), std::vector<Types>{Types::Reaction});
    // The panel number is the tab type as an integer, so the two can be compared after a cast.
    EXPECT_EQ(window->shownPanel(), static_cast<int>(Types::Reaction));
    EXPECT_FALSE(Shown(window->followButton()));
    EXPECT_FALSE(Shown(window->unFollowButton()));
    EXPECT_FALSE(Shown(window->logoutButton()));
    EXPECT_FALSE(window->brimtokensInfo()->gameObject()->activeSelf());

    Tab(Types::Reaction)->InvokeClick();
    Tab(Types::Bookmarks)->InvokeClick();  // hidden, and without a listener
    EXPECT_EQ(window->shownPanel(), static_cast<int>(Types::Reaction));
    // Neither click may add a command: the count is the one from opening the window.
    EXPECT_EQ(window->commandManager().Count(), 1);
    // A few frames give a wrongly sent relationships request the chance to reach the server before
    // it is counted as 0.
    Frames(3);
    EXPECT_EQ(Requests("GET", "/api/users/me/relationships/user-02"), 0u);
    // Panel numbers outside the known types are refused with an exception instead of being
    // ignored.
    EXPECT_THROW(window->ShowPanel(7), engine::ArgumentOutOfRangeException);
}

TEST_F(ProfileWindowTest, WithATokenTheRelationshipsAreAskedAndFollowAndUnfollowSwapTheButtons) {
    LogInAndClear(*api);
    navigation->OpenProfileWindow(User("user-09", "viewer9"));
    // Until the reply says whether the user is followed, neither button would be truthful, so
    // follow is still hidden right after opening.
    EXPECT_FALSE(Shown(window->followButton())) << "not before the relationships";
    ASSERT_TRUE(TickUntil([&] { return Shown(window->followButton()); }));
    EXPECT_EQ(Requests("GET", "/api/users/me/relationships/user-09"), 1u);
    EXPECT_TRUE(window->ProfileItem()->isRelationshipsReceived);
    EXPECT_FALSE(Shown(window->unFollowButton()));

    window->followButton()->InvokeClick();
    // The buttons swap only after the server has answered, so the test waits for the new button
    // and then checks that the old one is gone.
    ASSERT_TRUE(TickUntil([&] { return Shown(window->unFollowButton()); }));
    EXPECT_FALSE(Shown(window->followButton()));
    EXPECT_TRUE(window->ProfileItem()->isFollowing);
    EXPECT_EQ(Requests("POST", "/api/users/user-09/follow"), 1u);

    window->unFollowButton()->InvokeClick();
    ASSERT_TRUE(TickUntil([&] { return Shown(window->followButton()); }));
    EXPECT_FALSE(Shown(window->unFollowButton()));
    EXPECT_FALSE(window->ProfileItem()->isFollowing);
    EXPECT_EQ(Requests("DELETE", "/api/users/user-09/follow"), 1u);

    // An id is one path segment of the follow address.
    server().ClearRequests();
    // The slash in this id would split the path in two if it were not escaped.
    navigation->OpenProfileWindow(User("a/b", "odd"));
    ASSERT_TRUE(TickUntil([&] { return !server().requests().empty(); }));
    Frames(2);
    // Called directly, since the test is about the address and not about which button is visible
    // for this user.
    window->FollowUser();
    // The server's path is already decoded, so the id shows up as a/b here. Only the raw target
    // below tells whether it was escaped.
    ASSERT_TRUE(TickUntil([&] { return Requests("POST", "/api/users/a/b/follow") == 1; }));
    // The two requests go out on their own connections: either may be recorded first.
    std::vector<std::string> targets;
    // Looks in targets by reference, so it sees each refill made by the loop below.
    auto recorded = [&](const char* target) { return std::find(targets.begin(), targets.end(), target) != targets.end(); };
    const char* const expected[] = {"/api/users/me/relationships/a%2Fb", "/api/users/a%2Fb/follow"};
    // The list is rebuilt on every try because a request may be logged between two of them. The
    // result is ignored, as the loop after it names the target that is missing.
    TickUntil([&] {
        targets.clear();
        for (const auto& request : server().requests()) targets.push_back(request.target);
        return std::all_of(std::begin(expected), std::end(expected), recorded);
    });
    for (const char* target : expected) EXPECT_TRUE(recorded(target)) << target;
}

// The own profile: the rewards tab and block follow the money switch, and so does the panel it
// opens on.
TEST_F(ProfileWindowTest, TheOwnProfileShowsItsTabsAndDefaultPanelByTheMoneySwitch) {
    LogInAndClear(*api);
    struct Case {
        bool money;
        std::vector<Types> tabs;
        Types panel;
    };
    const std::vector<Case> cases = {
        {false, {Types::Reaction, Types::Bookmarks, Types::Circles, Types::History}, Types::Reaction},
        {true, {Types::Reaction, Types::Bookmarks, Types::Circles, Types::History, Types::Brimtokens},
         Types::Brimtokens},
    };
    for (const Case& c : cases) {
        // Puts the switch value of the current case into any failure message.
        SCOPED_TRACE(c.money);
        // Raised before the window opens, because the tabs and the default panel are settled on
        // opening. With false the panel is Reaction; with true the fifth tab appears and becomes
        // the default.
        FireBaseConfiguration::OnFirebaseEvent({"money_enabled", c.money ? "true" : "false"});
        navigation->OpenProfileWindow();
        EXPECT_TRUE(window->ProfileItem()->isOwnProfile);
        EXPECT_EQ(ShownTabs(), c.tabs);
        EXPECT_EQ(window->shownPanel(), static_cast<int>(c.panel));
        EXPECT_EQ(window->brimtokensInfo()->gameObject()->activeSelf(), c.money);
        EXPECT_TRUE(Shown(window->logoutButton()));
        EXPECT_FALSE(Shown(window->followButton()));
        // Closing the window makes the next case open it anew with the other switch value.
        navigation->Back();
    }
}

TEST_F(ProfileWindowTest, AnotherTabHidesTheOldPanelBeforeShowingTheNewAndTheSelectedTabDoesNothing) {
    LogInAndClear(*api);
    auto log = std::make_shared<std::vector<std::string>>();
    // Attached before the window opens, so the panel shown by the opening itself is already
    // recorded.
    Child("ProfileReactionsList")->AddComponent<Recorder>(log, "reactions");
    Child("ProfileBookmarksList")->AddComponent<Recorder>(log, "bookmarks");
    Child("MyCirclePanel")->AddComponent<Recorder>(log, "circles");
    navigation->OpenProfileWindow();
    EXPECT_EQ(*log, std::vector<std::string>{"reactions shown"});

    log->clear();
    Tab(Types::Reaction)->InvokeClick();
    // Clicking the selected tab must not hide and show its panel again, which would reload the
    // list for nothing.
    EXPECT_TRUE(log->empty());
    Tab(Types::Bookmarks)->InvokeClick();
    Tab(Types::Circles)->InvokeClick();
    // Two clicks give four entries, and each hide stands before the next show, so two panels are
    // never enabled together.
    EXPECT_EQ(*log, (std::vector<std::string>{"reactions hidden", "bookmarks shown", "bookmarks hidden", "circles shown"}));
    EXPECT_EQ(window->commandManager().Count(), 1);

    // Back from a window pushed over it (the player, from a bookmark) shows the default panel again,
    // with the tabs listening once more.
    navigation->OpenVideoPlayerWindow(nullptr);
    // A covered window takes its command back, and returning sets it up again. Without that, tabs
    // would stay active underneath or stop answering after Back.
    EXPECT_EQ(window->commandManager().Count(), 0);
    navigation->Back();
    EXPECT_EQ(Top(), "ProfileWindow");
    // Circles was selected before the player opened, so Reaction here shows that the choice is not
    // remembered.
    EXPECT_EQ(window->shownPanel(), static_cast<int>(Types::Reaction));
    Tab(Types::History)->InvokeClick();
    EXPECT_EQ(window->shownPanel(), static_cast<int>(Types::History));
}

TEST_F(ProfileWindowTest, AUserOpenedFromTheCirclesReinitialisesTheOneWindowAndBackLeavesIt) {
    LogInAndClear(*api);
    bool followed = false;
    // The circles list needs someone in it, so user-04 is followed through the API before the
    // profile opens.
    api->RequestFollow([&] { followed = true; }, "user-04", FollowRequestKind::Follow, nullptr);
    ASSERT_TRUE(TickUntil([&] { return followed; }));
    navigation->OpenProfileWindow();
    Tab(Types::Circles)->InvokeClick();
    auto* circles = window->gameObject()->GetComponentInChildren<MyCirclesPanel2>(true);
    ASSERT_TRUE(TickUntil([&] { return !circles->currentActiveItems().empty(); }));
    ASSERT_EQ(circles->currentActiveItems().size(), 1u);
    // The number of open windows before the click; if it grew, Back would lead through each user
    // visited.
    const std::size_t depth = navigation->OpenedWindows().size();

    circles->currentActiveItems()[0]->InvokeClick();
    EXPECT_EQ(navigation->OpenedWindows().size(), depth);
    EXPECT_EQ(window->ProfileItem()->uid, "user-04");
    EXPECT_EQ(window->nameLabel()->text(), "viewer4");
    // The button comes from a fresh relationships request for user-04 and not from the row that
    // was clicked.
    ASSERT_TRUE(TickUntil([&] { return Shown(window->unFollowButton()); })) << "the relationships say followed";
    EXPECT_FALSE(Shown(window->logoutButton()));
    EXPECT_EQ(ShownTabs(), std::vector<Types>{Types::Reaction});

    // One Back goes straight to the main window and not to the own profile, because the other user
    // took over the same window entry.
    navigation->Back();
    EXPECT_EQ(Top(), "MainWindow");
}

TEST_F(ProfileWindowTest, LogoutGoesBackInTheSameFrameAndALookupClearsTheOldHeader) {
    LogInAndClear(*api);
    navigation->OpenProfileWindow();
    window->logoutButton()->InvokeClick();
    EXPECT_EQ(Top(), "MainWindow");
    // The token is empty in the same frame, before any reply. The new anonymous account fills it
    // again later, which is why the next line waits.
    EXPECT_EQ(manager->Token(), "") << "logged out at once";
    ASSERT_TRUE(TickUntil([&] { return !manager->Token().empty(); })) << "a new anonymous account";

    // Another user by id: the header clears while it is asked; a failed lookup keeps it clear.
    navigation->OpenProfileWindow(User("user-02", "viewer2"));
    EXPECT_EQ(window->nameLabel()->text(), "viewer2");
    // A string opens the window by id, so the user must be fetched first. Meanwhile the previous
    // user's name, connections and tabs must not stay on screen.
    navigation->OpenProfileWindow(std::string("nobody"));
    EXPECT_EQ(window->nameLabel()->text(), "");
    EXPECT_EQ(window->connectionsLabel()->text(), "");
    EXPECT_TRUE(ShownTabs().empty());
    // Nothing changes on screen when the lookup fails, so the log line naming the id is the only
    // sign that it has finished.
    ASSERT_TRUE(TickUntil([&] {
        return std::any_of(appLogLines.begin(), appLogLines.end(),
                           [](const AppLogLine& l) {
                               return l.tag == "ProfileWindow" && l.message.find("nobody") != std::string::npos;
                           });
    }));
    EXPECT_EQ(window->nameLabel()->text(), "");

    // A successful lookup after the failed one shows that the window is not stuck in its cleared
    // state.
    navigation->OpenProfileWindow(std::string("user-05"));
    ASSERT_TRUE(TickUntil([&] { return window->nameLabel()->text() == "viewer5"; }));
    EXPECT_EQ(window->ProfileItem()->uid, "user-05");
    EXPECT_EQ(ShownTabs(), std::vector<Types>{Types::Reaction});
}

}  // namespace
