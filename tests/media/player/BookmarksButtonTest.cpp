// The bookmark button against devservices' API: the check sets the picture, a click adds or removes
// at once, a refused change is put back, and without a session token there is no button.
#include "media/player/BookmarksButtonComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/net/WebTransport.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/VideoPlayback.h"
#include "media/player/VideoPlayerSession.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/media/player/PlayerFakes.h"
#include "tests/net/ApiTestFixture.h"
#include "ui/scenes/BottomButtonsBuilder.h"

namespace corvalin {
namespace {

// Starts and ends a video on BookmarksButtonComponent, clicks its button, and watches the picture
// and the requests that reach the test server. SetUp builds the services, a session for one item
// and a hidden button; Start passes the player to the component, which checks the bookmark.
// Replies arrive over later frames, so tests use TickUntil to wait for a condition and Settle to
// let pending work finish. The hover sprite stands for a bookmarked video, the normal one for the
// rest.
class BookmarksButtonTest : public testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        api = std::make_shared<SocialApi>(manager);
        // The services are registered before the component is added, so they are in place whenever
        // it looks them up.
        Container::RegisterInstance<SocialApi>(api);
        Container::RegisterInstance<ILoginManager>(manager);
        Container::RegisterInstance<IConfiguration>(configuration);
        auto backEnd = std::make_shared<testing::FakeBackEnd>(story, "back end");
        player.playback = std::make_shared<VideoPlayback>(backEnd, nullptr, [] {});
        auto item = std::make_shared<RemoteVideoItemDescription>();
        // The id that the add request is expected to carry.
        item->SetSchemeId("youtube:reef");
        item->title = "Reef";
        player.session = std::make_shared<VideoPlayerSession>(
            player.playback, item,
            std::make_shared<const std::vector<VideoStream>>(std::vector<VideoStream>{VideoStream("a", 640, 360, "360p", "")}),
            0);
        engine::GameObject* root = engine::GameObject::Create("Panel");
        button = engine::GameObject::Create("Bookmark", root->transform());
        // Hidden from the start, so a visible button later is the component's doing.
        button->SetActive(false);
        image = button->AddComponent<engine::ui::Image>();
        sprites = {PlaceholderSprite("bookmark_hover", 1), PlaceholderSprite("bookmark_normal", 1)};
        // The component sits on the parent, so hiding the button object does not deactivate the
        // component as well.
        component = root->AddComponent<BookmarksButtonComponent>(button->AddComponent<VRButton>(), image, sprites);
    }
    // The method must match exactly, the path just has to contain the part: "bookmarks" finds
    // /api/bookmarks.
    int Count(const std::string& method, const std::string& pathPart) {
        int count = 0;
        for (const auto& request : server().requests()) {
            if (request.method == method && request.path.find(pathPart) != std::string::npos) ++count;
        }
        return count;
    }
    void Start() {
        component->OnVideoStarted(player);
        Settle();
    }
    // Alternates frames with waiting on the transport, so a request can leave and its reply be
    // handled in a later frame. It has no condition to meet, which makes it fit for showing that
    // nothing was sent.
    void Settle() {
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            engine::WebTransport::Wait(5);
        }
    }
    void Click() { button->GetComponent<VRButton>()->OnButtonClick.Invoke(); }

    testing::Story story;
    std::shared_ptr<SocialApi> api;
    testing::FakeVideoPlayer player;
    engine::GameObject* button = nullptr;
    engine::ui::Image* image = nullptr;
    FocusableButtonSprites sprites;
    BookmarksButtonComponent* component = nullptr;
};

// No test logs in for this one, so there is no token; Start has already settled, which gives an
// unwanted request time to show up in the count.
TEST_F(BookmarksButtonTest, WithoutASessionTokenThereIsNoButtonAndNoRequest) {
    Start();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(Count("HEAD", "bookmarks"), 0);
}

TEST_F(BookmarksButtonTest, TheCheckShowsTheButtonAndAClickAddsThenRemovesTheBookmark) {
    LogInAndClear(*api);
    Start();
    ASSERT_TRUE(TickUntil([&] { return button->activeSelf(); }));
    // The server holds no bookmark yet, so the check ends with the normal picture.
    EXPECT_EQ(image->sprite(), sprites.Normal);
    EXPECT_EQ(Count("HEAD", "bookmarks"), 1);
    Click();
    EXPECT_EQ(image->sprite(), sprites.Hover);  // at once
    ASSERT_TRUE(TickUntil([&] { return Count("POST", "bookmarks") == 1; }));
    // A copy of the newest request, which is the add that was just counted.
    const auto add = server().requests().back();
    EXPECT_NE(std::find(add.params.begin(), add.params.end(), std::pair<std::string, std::string>{"id", "youtube:reef"}),
              add.params.end());
    // The picture changed before the server answered; after settling, bookmarked() shows that the
    // accepted change was kept.
    Settle();
    EXPECT_TRUE(component->bookmarked());
    // Ending the video hides the button and resets the picture, though the bookmark itself stays
    // on the server.
    component->OnVideoEnded();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(image->sprite(), sprites.Normal);
    Start();  // the next check finds it
    ASSERT_TRUE(TickUntil([&] { return button->activeSelf() && image->sprite() == sprites.Hover; }));
    // The same click now sends a DELETE, because the second check found the bookmark.
    Click();
    EXPECT_EQ(image->sprite(), sprites.Normal);
    ASSERT_TRUE(TickUntil([&] { return Count("DELETE", "bookmarks") == 1; }));
    Settle();
    EXPECT_FALSE(component->bookmarked());
}

TEST_F(BookmarksButtonTest, ARefusedAddIsPutBackAndLogged) {
    LogInAndClear(*api);
    Start();
    ASSERT_TRUE(TickUntil([&] { return button->activeSelf(); }));
    // Scripted after the check is through, so the refusal with status 500 meets the add.
    server().ScriptReply("POST", "/api/bookmarks", {500, {}, "down", "text/plain", 0, false, 1});
    Click();
    EXPECT_EQ(image->sprite(), sprites.Hover);
    // No second click happens, so the return to the normal picture comes from the failed reply.
    ASSERT_TRUE(TickUntil([&] { return image->sprite() == sprites.Normal; }));
    EXPECT_FALSE(component->bookmarked());
    bool logged = false;
    for (const auto& line : appLogLines) logged |= line.tag == BookmarksButtonComponent::TAG;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace corvalin
