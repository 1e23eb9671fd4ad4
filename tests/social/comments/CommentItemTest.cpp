/*
 * Checks one comment row apart from the lists that use it: what it shows once bound, what a late
 * avatar may do to it, and where its profile button leads. SetUp stops the clock, builds a
 * template row and hands the tests an active copy of it. Each test binds that copy through Init to
 * comments made by Comment() and reads the row's widgets back. Avatars come from the test server,
 * so a test that needs one runs frames until the picture or the request is there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "net/request/Constants.h"
#include "social/comments/CommentItem.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileWindow.h"
#include "tests/social/SocialSceneTest.h"

using namespace corvalin;

namespace {

// Milliseconds. The clock and the comments' creation times both start from this value, so ages are
// exact: 180'000 before it reads "3 minutes ago".
constexpr std::int64_t NOW = 1'800'000'000'000;

std::shared_ptr<engine::Sprite> TestSprite() {
    return engine::Sprite::Create(engine::Texture2D::Create(2, 2), engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
}

class CommentItemTest : public corvalin::testing::SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        // The clock source is global to the process, so TearDown has to clear it or later tests
        // would run at this fixed time too.
        engine::Clock::SetSource([] { return NOW; });
        // Only "wow" has a picture: other names find none and hide the reaction image.
        sprites = std::make_shared<ReactionSprites>();
        sprites->WowSprite = TestSprite();
        engine::GameObject* holder = engine::GameObject::Create("Rows");
        CommentItem* rowTemplate = CommentItem::Build(holder->transform(), sprites);
        rowTemplate->gameObject()->SetActive(false);
        // The rows in use are copies of the template, as the lists make them.
        engine::GameObject* copy = engine::GameObject::Instantiate(rowTemplate->gameObject(), holder->transform());
        // The template was switched off before it was copied, so the copy has to be switched on
        // itself.
        copy->SetActive(true);
        row = copy->GetComponent<CommentItem>();
    }
    void TearDown() override {
        engine::Clock::SetSource(nullptr);
        SocialSceneTest::TearDown();
    }
    // The age counts back from NOW, so 0 is a comment made this very moment. An empty uid stands
    // for an author without an id.
    static std::shared_ptr<CommentModel> Comment(const std::string& uid, const std::string& name,
                                                 const std::string& message, const std::string& emotion,
                                                 std::int64_t ageMillis) {
        auto author = std::make_shared<ProfileItem>();
        author->uid = uid;
        author->userName = name;
        auto comment = std::make_shared<CommentModel>(author, message, emotion);
        comment->created = NOW - ageMillis;
        return comment;
    }

    std::shared_ptr<ReactionSprites> sprites;
    CommentItem* row = nullptr;
};

TEST_F(CommentItemTest, ARowShowsTheCommentAndItsReactionAcrossRebinding) {
    // The order matters because one row takes all four in turn: the image has to go off after
    // "wow", stay off for a name without a picture, and come back on for the last case.
    struct Case {
        const char* emotion;
        bool pictured;
    } cases[] = {{"wow", true}, {"", false}, {"lol", false}, {"wow", true}};
    for (const Case& c : cases) {
        // Added anew in each round. If Init kept such listeners, four of them would be left after
        // the loop instead of none.
        row->profileButton()->OnButtonClick.AddListener([] {});
        row->Init(Comment("user-01", "alice", "what a view", c.emotion, 180'000), "");
        EXPECT_EQ(row->userNameText()->text(), "alice");
        EXPECT_EQ(row->messageText()->text(), "what a view");
        EXPECT_EQ(row->dateText()->text(), "3 minutes ago");
        EXPECT_EQ(row->reactionImage()->enabled(), c.pictured) << c.emotion;
        if (c.pictured) {
            EXPECT_EQ(row->reactionImage()->sprite(), sprites->WowSprite);
        }
    }
    // Each Init dropped the listener code had added before it; the row's own wiring stays.
    EXPECT_EQ(row->profileButton()->OnButtonClick.listenerCount(), 0u);
    // The persistent listener is the row's own. Finding it here also shows that it came through
    // the copying of the template.
    EXPECT_EQ(row->profileButton()->OnButtonClick.GetPersistentEventCount(), 1u);
}

TEST_F(CommentItemTest, TheAvatarShowsThePlaceholderUntilItArrivesAndNoneWithoutAnAddress) {
    row->Init(Comment("user-01", "alice", "hi", "", 0), Networking::Constants::GetAvatarUrl("user-01"));
    // No frame has run since Init, so the placeholder has to be set by Init itself and not by the
    // download.
    EXPECT_EQ(row->avatar()->texture(), avatarPlaceholder);
    ASSERT_TRUE(TickUntil([&] { return row->avatar()->texture() != avatarPlaceholder; }));

    // The next author's avatar is slow and the row moves on to an author without an id before it
    // comes: the late picture never lands there.
    const std::string avatar = server().fixtures().Read("api/avatar.png").value_or("");
    // The reply is held back for 300 ms and is used once, which leaves time to rebind the row
    // while the request is under way.
    server().ScriptReply("GET", "/api/users/user-03/avatar", {200, {}, avatar, "image/png", 300, false, 1});
    // Drops the first author's request from the log, so that the counts below start at zero.
    server().ClearRequests();
    row->Init(Comment("user-03", "carol", "hey", "", 0), Networking::Constants::GetAvatarUrl("user-03"));
    ASSERT_TRUE(TickUntil([&] { return server().requests().size() == 1; }));
    row->Init(Comment("", "", "anonymous", "", 0), Networking::Constants::GetAvatarUrl(""));
    EXPECT_EQ(row->avatarUrl(), "");
    // The condition never holds, so frames run up to the limit of 800, long enough for carol's
    // delayed picture to arrive and be ignored.
    TickUntil([] { return false; }, 800);
    EXPECT_EQ(row->avatar()->texture(), avatarPlaceholder);
    // Still only carol's request: the author without an id caused none.
    EXPECT_EQ(server().requests().size(), 1u);
}

TEST_F(CommentItemTest, TheProfileButtonGoesBackThenOpensTheAuthorsProfile) {
    auto other = std::make_shared<ProfileItem>();
    other->uid = "user-09";
    // Gives Back a window to close. The button then takes one away and opens one, which leaves the
    // depth as it was.
    navigation->OpenProfileWindow(other);
    const std::size_t depth = navigation->OpenedWindows().size();
    auto comment = Comment("user-02", "bob", "nice", "", 0);
    row->Init(comment, "");
    row->profileButton()->InvokeClick();
    // Back took the window that was on top away before the author's profile opened.
    EXPECT_EQ(navigation->OpenedWindows().size(), depth);
    EXPECT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "ProfileWindow");
    // Compares pointers: the window has to hold the comment's own profile object, not an equal
    // copy.
    EXPECT_EQ(navigation->ProfileWindowField->profileItem(), comment->profileItem);
}

}  // namespace
