// The room screens' lists and tiles: the member chooser over the buddies route, the trending-video
// chooser over the catalogue route, the room's video list over a local queue, the room list, the
// member buttons and the room video tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Transform.h"
#include "engine/math/Quaternion.h"
#include "rooms/model/IRoomMembers.h"
#include "rooms/model/IVideoQueue.h"
#include "rooms/ui/ChatComponent.h"
#include "rooms/ui/RoomsScene.h"
#include "social/profile/ProfileItem.h"
#include "tests/social/SocialSceneTest.h"

namespace corvalin {
namespace {

using engine::GameObject;

// A member list that keeps every Add, a second one of the same user included.
class FakeMembers : public IRoomMembers {
public:
    // Public so that a test can alter the list directly, without raising changed, as well as
    // through Add and Remove.
    std::vector<RoomMember> members;
    engine::Event<> changed;

    int Count() const override { return static_cast<int>(members.size()); }
    engine::EventToken AddOnChanged(std::function<void()> callback) override { return changed.Add(std::move(callback)); }
    void RemoveOnChanged(engine::EventToken token) override { changed.Remove(token); }
    bool HasUser(const std::string& userId) const override {
        // Reads the profile without checking it, so members put in here need a non-null Profile.
        return std::any_of(members.begin(), members.end(), [&](const RoomMember& m) { return m.Profile->uid == userId; });
    }
    RoomMember GetMember(int index) const override { return members.at(static_cast<std::size_t>(index)); }
    void Add(const RoomMember& member) override {
        // The list changes before the event is raised, so a listener that reads it back sees the
        // new state.
        members.push_back(member);
        changed.Invoke();
    }
    void Remove(const std::string& userId) override {
        // Removes all entries of the user, which matters because Add may have stored the same one
        // twice. The event is raised even when nothing matched.
        std::erase_if(members, [&](const RoomMember& m) { return m.Profile->uid == userId; });
        changed.Invoke();
    }
};

class FakeQueue : public IVideoQueue {
public:
    std::vector<std::shared_ptr<SharedVideoItemDescription>> videos;
    engine::Event<> changed;

    int Count() const override { return static_cast<int>(videos.size()); }
    engine::EventToken AddOnQueueChanged(std::function<void()> callback) override {
        return changed.Add(std::move(callback));
    }
    void RemoveOnQueueChanged(engine::EventToken token) override { changed.Remove(token); }
    std::shared_ptr<SharedVideoItemDescription> GetVideo(int index) const override {
        // at() throws on an index outside the queue, so a menu asking for a video that is gone
        // shows up as an exception.
        return videos.at(static_cast<std::size_t>(index));
    }
    void Add(std::shared_ptr<SharedVideoItemDescription> video) override {
        videos.push_back(std::move(video));
        changed.Invoke();
    }
    void Remove(int index) override {
        // Unlike GetVideo this does not check the index; the caller must pass one inside the
        // queue.
        videos.erase(videos.begin() + index);
        changed.Invoke();
    }
    // Appends without telling anyone, as a change made while nobody listens.
    void AddQuietly(int count) {
        // The number comes from the current size. With 7 videos left, the next one is "Queued 7",
        // even if an earlier video of that name was removed.
        for (int i = 0; i < count; ++i) videos.push_back(Video(static_cast<int>(videos.size())));
    }
    static std::shared_ptr<SharedVideoItemDescription> Video(int n) {
        auto video = std::make_shared<SharedVideoItemDescription>();
        video->type = "youtube";
        video->id = "q" + std::to_string(n);
        video->title = "Queued " + std::to_string(n);
        // In milliseconds: 65000 is 65 seconds, which a tile shows as 01:05.
        video->duration = 65000;
        return video;
    }
};

std::shared_ptr<ProfileItem> Profile(const std::string& uid, const std::string& userName, const std::string& firstName) {
    auto profile = std::make_shared<ProfileItem>();
    profile->uid = uid;
    profile->userName = userName;
    profile->firstName = firstName;
    return profile;
}

class RoomChoosersTest : public testing::SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        Container::RegisterInstance<INetworkingManager>(manager);
        screen = GameObject::Create("RoomScreen");
        // The screen starts inactive, so a test can build a menu under it, hand over its member
        // list or queue and script the replies before activation starts the first load.
        screen->SetActive(false);
    }

    // Runs frames until the list shows its page (or its error) and the fade-in is over.
    static void Settled(const PaginatedMenuBase* menu) {
        // Right after a refresh the old state may still read Ready with no transfer running. These
        // two frames let the new load begin, so the wait below does not end on the previous page.
        Frames(2);
        // An ASSERT leaves only this helper, not the test that called it; after a timeout the
        // caller goes on with its own checks.
        ASSERT_TRUE(TickUntil([&] {
            const int state = menu->CurrentState();
            return engine::WebTransport::activeCount() == 0 &&
                   (state == PaginatedMenuBase::Ready || state == PaginatedMenuBase::Error);
        }));
        Frames(40);
    }
    template <typename T>
    static std::vector<T*> Tiles(const AbstractPaginatedMenu<T>* menu) {
        std::vector<T*> tiles;
        // The pointers are borrowed from the menu, which reuses its tiles, so tests ask again
        // after each page change instead of holding on to an old list.
        for (const auto& item : menu->currentActiveItems()) tiles.push_back(item.get());
        return tiles;
    }
    static std::string ErrorText(const PaginatedMenuBase* menu) {
        const auto& errors = menu->errorHandlingSettings();
        // The text counts only while its holder is active, so a message left over from an earlier
        // error reads as none.
        return errors.ErrorDataHolder->activeSelf() ? errors.ErrorText->text() : std::string();
    }
    static void Reply(const std::string& path, const std::string& body, int status = 200,
                      std::vector<std::pair<std::string, std::string>> headers = {}) {
        server().ScriptReply("GET", path, {status, std::move(headers), body, "application/json", 0, false, 1});
    }
    static std::vector<devservices::LoggedRequest> RequestsTo(const std::string& path) {
        std::vector<devservices::LoggedRequest> found;
        for (const auto& request : server().requests()) {
            // Collects copies, so the result is not affected by requests the server logs later.
            if (request.path == path) found.push_back(request);
        }
        return found;
    }
    // Tests compare this count before and after a click: a profile opened by the click would raise
    // it.
    std::size_t WindowsOpen() const { return navigation->OpenedWindows().size(); }

    GameObject* screen = nullptr;
};

constexpr const char* BUDDIES = "/api/users/me/buddies";

TEST_F(RoomChoosersTest, BuddyMarksFollowTheMemberListWhateverTheRecycledTileShowed) {
    auto members = std::make_shared<FakeMembers>();
    // Put in directly, since nothing is listening yet. The member is an administrator, but the
    // chooser only asks whether the user is in the list.
    members->members.push_back({Profile("user-02", "viewer2", "Bruno"), true});
    ChooseMemberMenu* menu = BuildChooseMemberMenu(screen->transform());
    menu->SetRoomMembers(members);
    Reply(BUDDIES, R"([{"_id":"user-01","username":"viewer1","firstName":"Ada"},
                      {"_id":"user-02","username":"viewer2","firstName":"Bruno"},
                      {"_id":"user-03","username":"viewer3","firstName":"Chiara"}])");
    screen->SetActive(true);
    Settled(menu);

    auto tiles = Tiles(menu);
    ASSERT_EQ(tiles.size(), 3u);
    std::vector<std::string> shown;
    // Joins name and mark in one string, so a single comparison covers order, label and mark.
    for (auto* tile : tiles) shown.push_back(tile->nameText()->text() + (tile->choosed() ? " *" : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"Ada", "Bruno *", "Chiara"})) << "first names, marks from the list";
    EXPECT_EQ(menu->pages()->TotalPages(), 1);
    const auto requests = RequestsTo(BUDDIES);
    ASSERT_EQ(requests.size(), 1u);
    // Compares the pairs in order, so the sequence of the query parameters is fixed here along
    // with their values.
    EXPECT_EQ(requests[0].params, (std::vector<std::pair<std::string, std::string>>{
                                      {"fields", "email,username,firstName,lastName"}, {"page", "1"}, {"per_page", "10"}}));

    // The list changes behind the chooser, and the next page puts each buddy on another copy.
    members->Remove("user-02");
    // Added behind the menu's back, with no event, so the mark on Ada can only come from asking
    // the list when her tile is filled again. Bruno moves to a tile that showed someone else and
    // must not bring his old mark along.
    members->members.push_back({Profile("user-01", "viewer1", "Ada"), false});
    Reply(BUDDIES, R"([{"_id":"user-03","firstName":"Chiara"},{"_id":"user-02","firstName":"Bruno"},
                      {"_id":"user-01","firstName":"Ada"}])");
    menu->Refresh();
    Settled(menu);
    shown.clear();
    for (auto* tile : Tiles(menu)) shown.push_back(tile->nameText()->text() + (tile->choosed() ? " *" : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"Chiara", "Bruno", "Ada *"}));
}

TEST_F(RoomChoosersTest, AClickAddsTheBuddyAsAPlainMemberMarksItAndOpensNoProfile) {
    auto members = std::make_shared<FakeMembers>();
    ChooseMemberMenu* menu = BuildChooseMemberMenu(screen->transform());
    menu->SetRoomMembers(members);
    Reply(BUDDIES, R"([{"_id":"user-01","firstName":"Ada"},{"_id":"user-03","firstName":"Chiara"}])");
    screen->SetActive(true);
    Settled(menu);
    // Taken after the page has loaded and before the first click, so that only windows opened by
    // clicks can change it.
    const std::size_t windows = WindowsOpen();

    // Tiles follow the order of the reply, so index 1 is the second buddy, Chiara.
    ChooseMemberProfileButton* chiara = Tiles(menu).at(1);
    EXPECT_FALSE(chiara->choosed());
    chiara->InvokeClick();
    ASSERT_EQ(members->members.size(), 1u);
    EXPECT_EQ(members->members[0].Profile->uid, "user-03");
    EXPECT_FALSE(members->members[0].Admin);
    EXPECT_TRUE(chiara->choosed()) << "marked at once";
    chiara->InvokeClick();
    EXPECT_EQ(members->members.size(), 2u) << "a second click adds again; the list decides what that means";
    EXPECT_EQ(WindowsOpen(), windows);

    // Without a member list nothing is added and nothing is marked.
    menu->SetRoomMembers(nullptr);
    // The page is not loaded again after the list is taken away, so this is the tile already on
    // screen, and the click itself has to cope with the missing list.
    ChooseMemberProfileButton* ada = Tiles(menu).at(0);
    ada->InvokeClick();
    EXPECT_FALSE(ada->choosed());
}

TEST_F(RoomChoosersTest, AFailedBuddiesPageIsLoggedAndShownInsteadOfStayingFadedOut) {
    ChooseMemberMenu* menu = BuildChooseMemberMenu(screen->transform());
    menu->SetRoomMembers(std::make_shared<FakeMembers>());
    // Settled also accepts the Error state, so a failing reply ends the wait like a good one.
    Reply(BUDDIES, R"({"message":"buddies are resting"})", 503);
    screen->SetActive(true);
    Settled(menu);
    EXPECT_EQ(menu->CurrentState(), PaginatedMenuBase::Error);
    // Only the status code is looked for, which leaves the rest of the wording free to change.
    EXPECT_NE(ErrorText(menu).find("503"), std::string::npos) << ErrorText(menu);
    EXPECT_TRUE(Tiles(menu).empty());
    // The failure must reach the log too, at error level and under the menu's own tag, and not
    // only the screen.
    EXPECT_TRUE(std::any_of(appLogLines.begin(), appLogLines.end(), [](const AppLogLine& line) {
        return line.tag == ChooseMemberMenu::TAG && line.level == AppLogLevel::Error;
    }));
}

TEST_F(RoomChoosersTest, MemberButtonsPaintTheAdministratorAndRaiseTheirClickWithoutAProfile) {
    MemberProfileButton* member = BuildMemberTile(screen->transform());
    ChooseMemberProfileButton* buddy = BuildChooseMemberTile(screen->transform());
    screen->SetActive(true);
    const std::size_t windows = WindowsOpen();
    int clicks = 0;
    // Both buttons raise the same counter, so one click on each has to bring it to 2.
    member->OnButtonClick.AddListener([&] { ++clicks; });
    buddy->OnButtonClick.AddListener([&] { ++clicks; });

    member->Init(Profile("user-10", "alice", "Alice"), true);
    EXPECT_EQ(member->backgroundImage()->color(), MEMBER_ADMIN_COLOR);
    EXPECT_EQ(member->nameText()->text(), "alice") << "a member shows the user name";
    // The same tile is filled a second time, so the administrator's colour has to be taken back
    // and not merely left unset.
    member->Init(Profile("user-11", "bob", "Bob"), false);
    EXPECT_EQ(member->backgroundImage()->color(), MEMBER_USUAL_COLOR);
    // The second argument means something else here: for a member tile it marks the administrator,
    // for a buddy tile it sets the chosen mark.
    buddy->Init(Profile("user-11", "bob", "Bob"), true);
    EXPECT_TRUE(buddy->choosed());

    member->InvokeClick();
    buddy->InvokeClick();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(WindowsOpen(), windows);
}

constexpr const char* ZOLT = "/api/zolt";

TEST_F(RoomChoosersTest, TheVideoChooserPagesTrending360VideosSixAtATime) {
    ChooseVideoMenu* menu = BuildChooseVideoMenu(screen->transform());
    screen->SetActive(true);
    Settled(menu);

    const auto requests = RequestsTo(ZOLT);
    ASSERT_EQ(requests.size(), 1u);
    const auto& params = requests[0].params;
    // Returns "(none)" for a parameter that was not sent, which keeps that apart from one sent
    // with an empty value.
    auto param = [&](const std::string& name) {
        for (const auto& [key, value] : params) {
            if (key == name) return value;
        }
        return std::string("(none)");
    };
    EXPECT_EQ(param("sort"), "-trending");
    EXPECT_EQ(param("filter"), "metaTags:$in:360");
    EXPECT_EQ(param("page"), "1");
    EXPECT_EQ(param("per_page"), "6");
    EXPECT_EQ(param("reactions"), "(none)");
    ASSERT_EQ(Tiles(menu).size(), 6u);
    // Twelve videos at six a page give two pages.
    EXPECT_EQ(menu->TotalPages(), 2) << "the fixture's twelve 360 videos";
    EXPECT_EQ(menu->pages()->TotalPages(), 2);
    for (VideoElementButton* tile : Tiles(menu)) {
        EXPECT_FALSE(tile->titleText()->text().empty());
        EXPECT_EQ(tile->OnButtonClick.listenerCount(), 0u) << "no click action of its own";
    }

    struct Case {
        const char* what;
        std::string body;
        int status;
        std::size_t tiles;
        bool error;
    };
    const Case cases[] = {
        {"a short last page", R"([{"_id":"youtube:a1","title":"A1"},{"_id":"youtube:a2","title":"A2"}])", 200, 2, false},
        {"no videos", "[]", 200, 0, false},
        {"a failing catalogue", R"({"message":"catalogue down"})", 500, 0, true},
    };
    for (const Case& c : cases) {
        // The total header stays at 8 in all three cases, so the number of tiles has to come from
        // the body: two, none, and none again for the failure.
        Reply(ZOLT, c.body, c.status, {{"X-Total-Count", "8"}});
        menu->Refresh();
        Settled(menu);
        EXPECT_EQ(Tiles(menu).size(), c.tiles) << c.what;
        EXPECT_EQ(menu->CurrentState() == PaginatedMenuBase::Error, c.error) << c.what;
        if (c.error) {
            EXPECT_NE(ErrorText(menu).find("500"), std::string::npos) << ErrorText(menu);
        }
    }
}

TEST_F(RoomChoosersTest, TheRoomVideoListFollowsTheQueueWhileItIsShown) {
    auto queue = std::make_shared<FakeQueue>();
    VideosMenu* menu = BuildVideosMenu(screen->transform());
    // Turns the menu away from the default, so the later angle check can tell tiles that take on
    // its rotation from tiles left unrotated.
    menu->transform()->SetRotation(engine::Quaternion::Euler({0, 30, 0}));
    menu->SetVideoQueue(queue);
    screen->SetActive(true);
    Settled(menu);
    EXPECT_TRUE(Tiles(menu).empty());
    EXPECT_EQ(menu->TotalPages(), 0) << "no change seen yet";

    // Goes through Add, which raises the event nine times. Nine videos at four a page make three
    // pages, the last holding one.
    for (int i = 0; i < 9; ++i) queue->Add(FakeQueue::Video(i));
    Settled(menu);
    EXPECT_EQ(menu->TotalPages(), 3);
    ASSERT_EQ(Tiles(menu).size(), 4u);
    VideoElementButton* first = Tiles(menu)[0];
    EXPECT_EQ(first->titleText()->text(), "Queued 0");
    EXPECT_EQ(first->timeText()->text(), "01:05");
    EXPECT_EQ(first->pictureImage()->texture(), avatarPlaceholder) << "a shared item has no picture address";
    EXPECT_TRUE(engine::Quaternion::Angle(first->transform()->rotation(), menu->transform()->rotation()) < 0.01f);

    // The wait between the two calls lets one page finish loading before the next is asked for.
    menu->pages()->NextPage();
    Settled(menu);
    menu->pages()->NextPage();
    Settled(menu);
    // Pages count from 0, so this is the third one. It starts at index 2 * 4 = 8 and shows only
    // the ninth video.
    ASSERT_EQ(menu->CurrentPage(), 2);
    ASSERT_EQ(Tiles(menu).size(), 1u);
    EXPECT_EQ(Tiles(menu)[0]->titleText()->text(), "Queued 8");

    // Eight videos are left, which fill two pages. Page 2 no longer exists, so the menu moves to
    // page 1 with indexes 4 to 7.
    queue->Remove(8);
    Settled(menu);
    EXPECT_EQ(menu->TotalPages(), 2);
    EXPECT_EQ(menu->CurrentPage(), 1) << "steps back from the page that is gone";
    EXPECT_EQ(Tiles(menu).size(), 4u);

    // Hidden, the list hears nothing: shown again, the page count is the one last computed while
    // the tiles follow the queue as it is now.
    screen->SetActive(false);
    EXPECT_EQ(queue->changed.Count(), 0u) << "unsubscribed while disabled";
    // Remove does raise the event, but the hidden menu is not subscribed. Seven videos remain, and
    // the six added quietly make 13, which would be four pages had the menu counted again.
    queue->Remove(7);
    queue->AddQuietly(6);
    screen->SetActive(true);
    Settled(menu);
    EXPECT_EQ(menu->TotalPages(), 2);
    // Exactly one subscription after showing the list again: none would leave it deaf to the
    // queue, two would handle a change twice.
    EXPECT_EQ(queue->changed.Count(), 1u);
    std::vector<std::string> titles;
    for (auto* tile : Tiles(menu)) titles.push_back(tile->titleText()->text());
    // Still page 1, so indexes 4 to 7. The last title belongs to a video just added, which took
    // the number of the one removed from that place.
    EXPECT_EQ(titles, (std::vector<std::string>{"Queued 4", "Queued 5", "Queued 6", "Queued 7"}));
}

TEST_F(RoomChoosersTest, TheRoomListShowsNoTileAndNoError) {
    RoomsMenu* menu = BuildRoomsMenu(screen->transform());
    screen->SetActive(true);
    Settled(menu);
    // Having nothing to list is a finished load and not an error, so the state is Ready and the
    // error text stays hidden.
    EXPECT_EQ(menu->CurrentState(), PaginatedMenuBase::Ready);
    EXPECT_TRUE(Tiles(menu).empty());
    EXPECT_EQ(ErrorText(menu), "");
    EXPECT_EQ(menu->PerPage(), 0);
}

TEST_F(RoomChoosersTest, TheRoomVideoTileKeepsOnlyTheLatestPreviewAndThePlaceholderOnFailure) {
    SharedVideoButton* tile = BuildSharedVideoTile(screen->transform());
    screen->SetActive(true);
    std::vector<std::string> clicks;
    // Registered first on purpose: SetInnerButtonsClick has to replace this listener, not add to
    // it, or one click would record two entries.
    tile->Play()->OnButtonClick.AddListener([&] { clicks.push_back("earlier play"); });
    tile->SetInnerButtonsClick([&] { clicks.push_back("play"); }, [&] { clicks.push_back("enqueue"); });
    tile->Play()->InvokeClick();
    tile->Enqueue()->InvokeClick();
    EXPECT_EQ(clicks, (std::vector<std::string>{"play", "enqueue"})) << "what the buttons did before is gone";

    // No frame runs between the calls and the checks, so the overlay must change at once, in its
    // active flag as well as its alpha.
    tile->ShowOverlay();
    EXPECT_TRUE(tile->overlay()->gameObject()->activeSelf());
    EXPECT_EQ(tile->overlay()->alpha(), 1.0f);
    tile->HideOverlay();
    EXPECT_FALSE(tile->overlay()->gameObject()->activeSelf());
    EXPECT_EQ(tile->overlay()->alpha(), 0.0f);
    tile->SetCheck(true);
    EXPECT_TRUE(tile->checkImage()->gameObject()->activeSelf());
    tile->SetInfo("Reef at dawn", "12:30");
    EXPECT_EQ(tile->titleText()->text(), "Reef at dawn");
    EXPECT_EQ(tile->durationText()->text(), "12:30");

    // The first picture is slow; the second call stops it, so the second picture stays.
    const std::string png = server().fixtures().Read("api/avatar.png").value_or("");
    // Without real image bytes neither download could replace the placeholder, and the checks
    // below would fail for the wrong reason.
    ASSERT_FALSE(png.empty());
    server().ScriptReply("GET", "/api/preview/slow.png", {200, {}, png, "image/png", 400, false, 1});
    server().ScriptReply("GET", "/api/preview/fast.png", {200, {}, png, "image/png", 0, false, 1});
    tile->LoadPreview(server().apiBaseUrl() + "preview/slow.png");
    // The placeholder is set by the call itself, before any reply, so a picture from an earlier
    // video is not shown while the new one loads.
    EXPECT_EQ(tile->previewImage()->texture(), avatarPlaceholder);
    // Waits until the server has seen the slow request, so the next call really interrupts a
    // download under way.
    ASSERT_TRUE(TickUntil([] { return RequestsTo("/api/preview/slow.png").size() == 1; }));
    tile->LoadPreview(server().apiBaseUrl() + "preview/fast.png");
    EXPECT_EQ(tile->previewImage()->texture(), avatarPlaceholder);
    ASSERT_TRUE(TickUntil([&] { return tile->previewImage()->texture() != avatarPlaceholder; }));
    const auto fast = tile->previewImage()->texture();
    // The condition never holds, so this simply runs until the limit and gives the slow reply time
    // to arrive. The result is ignored because running out is what is wanted.
    TickUntil([] { return false; }, 800);
    EXPECT_EQ(tile->previewImage()->texture(), fast) << "the stopped download never lands";

    server().ScriptReply("GET", "/api/preview/missing.png", {404, {}, "gone", "text/plain", 0, false, 1});
    tile->LoadPreview(server().apiBaseUrl() + "preview/missing.png");
    // An idle transport alone could also mean that the download has not begun, so the logged
    // request is required as well.
    ASSERT_TRUE(TickUntil([] {
        return RequestsTo("/api/preview/missing.png").size() == 1 && engine::WebTransport::activeCount() == 0;
    }));
    Frames(3);
    EXPECT_EQ(tile->previewImage()->texture(), avatarPlaceholder) << "a failed download keeps the placeholder";
}

TEST_F(RoomChoosersTest, ACopiedChatPanelPointsAtItsOwnProfileButton) {
    GameObject* panel = GameObject::Create("Chat", screen->transform());
    ChatComponent::SceneFields fields;
    // Both fields point at tiles below the panel, so they are part of what gets copied with it.
    fields.profileButton = BuildMemberTile(panel->transform());
    fields.expandButton = BuildChooseMemberTile(panel->transform());
    panel->AddComponent<ChatComponent>()->SetSceneFields(fields);
    // Copying must redirect references that point inside the copied tree. If they kept their old
    // targets, the copy would drive the buttons of the original panel.
    GameObject* copy = GameObject::Instantiate(panel, screen->transform());
    const auto& copied = copy->GetComponent<ChatComponent>()->sceneFields();
    ASSERT_TRUE(copied.profileButton);
    EXPECT_NE(copied.profileButton.get(), fields.profileButton.get());
    // Differing from the original is not enough; the button must also sit directly under the new
    // panel.
    EXPECT_EQ(copied.profileButton->gameObject()->parent(), copy);
    EXPECT_EQ(copied.expandButton->gameObject()->parent(), copy);
}

}  // namespace
}  // namespace corvalin
