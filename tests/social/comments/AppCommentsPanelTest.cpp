#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "social/comments/AppCommentsPanel.h"
#include "social/reactions/ReactionSprites.h"
#include "tests/social/comments/CommentsSceneTest.h"

using namespace corvalin;

namespace {

class AppCommentsPanelTest : public corvalin::testing::CommentsSceneTest {
protected:
    void SetUp() override {
        CommentsSceneTest::SetUp();
        sprites = ReactionSprites::LoadResources();
        // Two markers: a 25 s video has two whole intervals.
        strip = AppCommentsPanel::Build(engine::GameObject::Create("Panel")->transform(), nullptr, sprites, 2);
        backEnd->length = 25000;
    }
    // A timeline reply: interval 0 with alice's comment three minutes old, interval 2 with bob's.
    static std::string Timeline() {
        const std::string stamp = std::to_string(server().serverTimeMs() / 1000 - 180);
        auto comment = [&](const char* uid, const char* name, const char* payload) {
            return std::string(R"({"user":{"_id":")") + uid + R"(","username":")" + name + R"("},"created_ts":)" +
                   stamp + R"(,"payload":)" + payload + "}";
        };
        return "[{\"index\":0,\"count\":1,\"items\":[" +
               comment("user-21", "alice", R"({"message":"what a view","emoji":"wow"})") +
               "]},{\"index\":2,\"count\":1,\"items\":[" + comment("user-22", "bob", R"({"message":"hello"})") + "]}]";
    }
    static std::string TimelinePath() { return "v2/resources/youtube:zt17/comments/timeline"; }
    // Frames until the timeline request has been answered and the strip follows the playback.
    void ShowAndLoad() {
        strip->Show(player);
        ASSERT_TRUE(TickUntil([&] { return strip->isCommentsUpdate(); }));
        Frames(2);
    }
    std::string Block() const {
        if (strip->commentsObject()->activeSelf()) return "comment";
        if (strip->noCommentsObject()->activeSelf()) return "none";
        if (strip->loadingCommentsObject()->activeSelf()) return "loading";
        return "-";
    }
    // Per marker: hidden "-", present but not drawn "_", drawn inactive "i", drawn active "A".
    std::string Markers() const {
        std::string text;
        for (const auto& icon : strip->timelineIcons()) {
            if (!icon->gameObject()->activeSelf()) {
                text += "-";
            } else if (!icon->enabled()) {
                text += "_";
            } else {
                text += icon->sprite() == strip->timelineActiveIcon() ? "A" : "i";
            }
        }
        return text;
    }
    void At(std::int64_t ms) {
        backEnd->time = ms;
        Frames(1);
    }

    std::shared_ptr<ReactionSprites> sprites;
    AppCommentsPanel* strip = nullptr;
};

TEST_F(AppCommentsPanelTest, TheStripFollowsPlaybackIntervalByInterval) {
    Script("GET", TimelinePath(), 200, Timeline());
    strip->ShowLoadComments();
    EXPECT_EQ(Block(), "loading");
    ShowAndLoad();
    EXPECT_EQ(RequestsTo("GET", TimelinePath()).at(0).params,
              (std::vector<std::pair<std::string, std::string>>{{"interval", "10000"}}));

    // At 0 s: interval 0's comment, marked; marker 1 stands for an interval without comments.
    EXPECT_EQ(Block(), "comment");
    EXPECT_EQ(Markers(), "A_");
    EXPECT_EQ(strip->nameText()->text(), "alice");
    EXPECT_EQ(strip->commentText()->text(), "what a view");
    EXPECT_EQ(strip->dateText()->text(), "3 minutes ago");
    EXPECT_TRUE(strip->reactionImage()->enabled());
    EXPECT_EQ(strip->reactionImage()->sprite(), sprites->WowSprite);

    // Interval 1 has none: the block says so and marker 0 stays the active one.
    At(12000);
    EXPECT_EQ(Block(), "none");
    EXPECT_EQ(Markers(), "A_");
    // The partial interval 2 has no marker, yet its comment shows.
    At(21000);
    EXPECT_EQ(Block(), "comment");
    EXPECT_EQ(strip->nameText()->text(), "bob");
    EXPECT_EQ(strip->reactionImage()->sprite(), sprites->Empty);
    EXPECT_EQ(Markers(), "A_");
    // A seek back is noticed on the next frame.
    At(3000);
    EXPECT_EQ(Block(), "comment");
    EXPECT_EQ(strip->nameText()->text(), "alice");
}

TEST_F(AppCommentsPanelTest, TheAvatarOfTheCommentShownLastWinsOverASlowerOne) {
    Script("GET", TimelinePath(), 200, Timeline());
    // Alice's avatar comes late and as a 16 x 16 picture; bob's (4 x 2) soon after his comment shows.
    const std::vector<std::uint8_t> picture = engine::Resources::LoadBytes("reactions/wow.png").value();
    const std::string wow(picture.begin(), picture.end());
    const std::string avatar = server().fixtures().Read("api/avatar.png").value_or("");
    server().ScriptReply("GET", "/api/users/user-21/avatar", {200, {}, wow, "image/png", 600, false, 1});
    server().ScriptReply("GET", "/api/users/user-22/avatar", {200, {}, avatar, "image/png", 100, false, 1});
    ShowAndLoad();
    At(21000);
    ASSERT_TRUE(TickUntil([&] { return strip->avatar()->texture() != nullptr; }));
    TickUntil([] { return false; }, 900);
    ASSERT_NE(strip->avatar()->texture(), nullptr);
    EXPECT_EQ(strip->avatar()->texture()->width(), 4);
}

TEST_F(AppCommentsPanelTest, TheLengthWaitRunsOnlyWhileTheStripIsShown) {
    Script("GET", TimelinePath(), 200, Timeline());
    backEnd->length = 0;
    ShowAndLoad();
    EXPECT_EQ(Markers(), "--");
    EXPECT_EQ(Block(), "none");
    // The panel hides the strip; the length becomes known meanwhile.
    strip->gameObject()->SetActive(false);
    backEnd->length = 25000;
    Frames(5);
    EXPECT_EQ(Markers(), "--");
    strip->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Markers(), "A_");
    EXPECT_EQ(Block(), "comment");
}

TEST_F(AppCommentsPanelTest, AFailedTimelineKeepsTheBlockAndAnEmptyOneMarksNothing) {
    Script("GET", TimelinePath(), 500, R"({"error":"down"})");
    strip->ShowLoadComments();
    strip->Show(player);
    ASSERT_TRUE(TickUntil([&] { return RequestsTo("GET", TimelinePath()).size() == 1; }));
    Frames(10);
    EXPECT_EQ(Block(), "loading");
    EXPECT_FALSE(strip->isCommentsUpdate());
    bool logged = false;
    for (const auto& line : appLogLines) logged |= line.tag == AppCommentsPanel::TAG;
    EXPECT_TRUE(logged);

    Script("GET", TimelinePath(), 200, "[]");
    strip->RequestCommentsTimeline();
    ASSERT_TRUE(TickUntil([&] { return strip->isCommentsUpdate(); }));
    Frames(2);
    EXPECT_EQ(Markers(), "__");
    EXPECT_EQ(Block(), "none");
}

TEST_F(AppCommentsPanelTest, AddingACommentNeedsAProviderLogin) {
    Script("GET", TimelinePath(), 200, "[]");
    ShowAndLoad();
    strip->addCommentButton()->InvokeClick();
    Frames(2);
    EXPECT_EQ(ToastText(), AppCommentsPanel::NOT_AUTHORIZED_TEXT);
}

}  // namespace
