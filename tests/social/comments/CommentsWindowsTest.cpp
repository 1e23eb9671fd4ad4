/*
 * Exercises the paged comments window and the compose window where they live, under the player
 * window, and finally the strip that shows a freshly posted comment. The fixture shows the player
 * window, looks up both modal windows in it and puts a fake text input in the container. Tests
 * open a window, run frames until it has settled, and then check its rows, the navigation stack or
 * the requests the server logged. For composing, the test plays the user: the window opens the
 * fake input, and the test answers it with Submit or Cancel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kernel/GameObject.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/comments/AppCommentsPanel.h"
#include "social/comments/CommentItem.h"
#include "social/comments/CommentModel.h"
#include "social/comments/CommentsWindow.h"
#include "social/comments/NewCommentWindow.h"
#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileWindow.h"
#include "tests/social/comments/CommentsSceneTest.h"
#include "ui/text/TextInput.h"

using namespace corvalin;
using json = nlohmann::json;

namespace {

// The text input panel as the user answers it: Submit with a text and a reaction, or Cancel.
class AnsweredInput : public ITextInputView {
public:
    void SetText(const std::string&) override {}
    // Only records the call. Nothing is answered until the test calls Submit or Cancel.
    void Show(bool withReaction, engine::Transform*) override {
        ++shown;
        withReactions = withReaction;
    }
    engine::EventToken AddOnSubmit(std::function<void(const std::string&)> handler) override {
        return submit.Add(std::move(handler));
    }
    void RemoveOnSubmit(engine::EventToken token) override { submit.Remove(token); }
    engine::EventToken AddOnCancel(std::function<void()> handler) override { return cancel.Add(std::move(handler)); }
    void RemoveOnCancel(engine::EventToken token) override { cancel.Remove(token); }
    std::string Reaction() const override { return reaction; }

    void Submit(const std::string& text, const std::string& chosen) {
        // Set before the event fires, so a handler that asks for Reaction() sees the choice that
        // belongs to this text.
        reaction = chosen;
        submit.Invoke(text);
        Forget();
    }
    void Cancel() {
        cancel.Invoke();
        Forget();
    }
    // One answer ends one opening. Handlers left over from it would otherwise also receive the
    // answer to the next window opened in the same test.
    void Forget() {
        submit.RemoveAll();
        cancel.RemoveAll();
    }

    engine::Event<const std::string&> submit;
    engine::Event<> cancel;
    std::string reaction;
    int shown = 0;
    bool withReactions = false;
};

class CommentsWindowsTest : public corvalin::testing::CommentsSceneTest {
protected:
    void SetUp() override {
        CommentsSceneTest::SetUp();
        // The wrapper gets the address of the fixture's own member, so a test reads the counters
        // and gives answers directly on it.
        Container::RegisterInstance<TextInput>(std::make_shared<TextInput>(&input));
        playerWindow = navigation->VideoPlayerWindowField.get();
        ASSERT_NE(playerWindow, nullptr);
        // The modal windows live under the player window, which is shown while a video plays.
        playerWindow->gameObject()->SetActive(true);
        comments = playerWindow->gameObject()->GetComponentInChildren<CommentsWindow>(true);
        compose = playerWindow->gameObject()->GetComponentInChildren<NewCommentWindow>(true);
        ASSERT_NE(comments, nullptr);
        ASSERT_NE(compose, nullptr);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& row : comments->currentActiveItems()) messages.push_back(row->messageText()->text());
        return messages;
    }
    // The row count alone can't tell the first page from the second, as both have five rows. The
    // state has to be Ready as well.
    bool PageShown(std::size_t rows) const {
        return comments->CurrentState() == PaginatedMenuBase::Ready && comments->currentActiveItems().size() == rows;
    }
    // The group's offsets along x from its place, one per frame, until the page has been turned.
    std::vector<float> TurnTo(int page, std::size_t rows) {
        std::vector<float> offsets;
        // Pages count from 0 here, while the request's "page" parameter counts from 1.
        comments->OnPageChanged(page);
        EXPECT_TRUE(TickUntil([&] {
            offsets.push_back(comments->canvasGroup()->transform()->position().x - comments->normalPosition().x);
            // Needs at least three samples and full opacity. Otherwise the old page, still in
            // place with the same number of rows, could pass for the new one before the slide
            // starts.
            return PageShown(rows) && comments->canvasGroup()->alpha() == 1.0f && offsets.size() > 2;
        }));
        return offsets;
    }
    // The first non-zero offset belongs to the page going out, the last to the page coming in.
    // With outSign -1 and offsets 0, -40, -80, 90, 30, 0, first is -40 and last is 30, so both
    // checks pass. If nothing moves, both stay 0 and the strict comparisons fail.
    static void ExpectSlide(const std::vector<float>& offsets, float outSign) {
        float first = 0, last = 0;
        for (float x : offsets) {
            if (x != 0 && first == 0) first = x;
            if (x != 0) last = x;
        }
        EXPECT_GT(first * outSign, 0) << "the old page leaves towards " << outSign;
        EXPECT_LT(last * outSign, 0) << "the new page comes from the other side";
        EXPECT_FLOAT_EQ(offsets.back(), 0) << "and ends in place";
    }
    void OpenCompose(const std::string& id, std::function<void()> onAdd) {
        // Has to come first, since it replaces the video that Open receives. Giving each case its
        // own id keeps the posts of different cases apart in the request log.
        Play("youtube", id);
        compose->Open(video, VideoStream("http://127.0.0.1/clip.mp4", 640, 360, "360p", ""),
                      PlayingInfo(52000, 61000, true, StereoVideoType::Mono, false), std::move(onAdd));
        Frames(2);
    }

    AnsweredInput input;
    VideoPlayerComponent* playerWindow = nullptr;
    CommentsWindow* comments = nullptr;
    NewCommentWindow* compose = nullptr;
};

TEST_F(CommentsWindowsTest, TwelveCommentsPageFiveFiveTwoNewestFirstAndSlideByDirection) {
    comments->Open(video);
    ASSERT_TRUE(TickUntil([&] { return PageShown(5); }));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"what a view", "the colours!", "first time in VR",
                                                    "a bit dizzy here", "back again"}));
    // Twelve comments at five per page make three pages, the last with two rows.
    EXPECT_EQ(comments->TotalPages(), 3) << "from the reply's total";
    EXPECT_EQ(comments->currentActiveItems()[0]->dateText()->text(), "3 minutes ago");
    const auto sent = RequestsTo("GET", "v2/resources/youtube:zt17/comments").at(0).params;
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{
                        {"page", "1"}, {"per_page", "5"}, {"sort", "-created"}}));

    ExpectSlide(TurnTo(1, 5), -1);
    EXPECT_EQ(Messages().front(), "see you at 0:40");
    ExpectSlide(TurnTo(2, 2), -1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Great colours", "Look at the third one"}));
    // Going from index 2 back to 1 turns the slide around: the old page now leaves towards
    // positive x.
    ExpectSlide(TurnTo(1, 5), 1);
}

TEST_F(CommentsWindowsTest, BackClosesTheCommentsBeforeThePlayerAndARowOpensItsAuthor) {
    navigation->OpenVideoPlayerWindow(video);
    Frames(2);
    ASSERT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "VideoPlayerWindow");
    // Taken with the player on top. If Back closed the player along with the comments, the count
    // would end up one lower.
    const std::size_t depth = navigation->OpenedWindows().size();
    playerWindow->OpenModalCommentsWindow(video);
    ASSERT_TRUE(TickUntil([&] { return PageShown(5); }));
    navigation->Back();
    TickUntil([&] { return !comments->gameObject()->activeSelf(); });
    EXPECT_FALSE(comments->gameObject()->activeSelf());
    EXPECT_EQ(navigation->OpenedWindows().size(), depth);

    // A row's profile button: Back takes the comments away, the author's profile opens over the player.
    playerWindow->OpenModalCommentsWindow(video);
    ASSERT_TRUE(TickUntil([&] { return PageShown(5); }));
    CommentItem* row = comments->currentActiveItems()[1].get();
    // Held by a shared pointer and read before the click, because the click closes the window the
    // row belongs to.
    const std::shared_ptr<ProfileItem> author = row->commentModel()->profileItem;
    row->profileButton()->InvokeClick();
    TickUntil([&] { return !comments->gameObject()->activeSelf(); });
    EXPECT_FALSE(comments->gameObject()->activeSelf());
    EXPECT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "ProfileWindow");
    // One more than before: the profile was added and the player stayed beneath it.
    EXPECT_EQ(navigation->OpenedWindows().size(), depth + 1);
    EXPECT_EQ(navigation->ProfileWindowField->profileItem(), author);
}

TEST_F(CommentsWindowsTest, WithoutAProviderLoginTheComposeWindowToastsAndSendsNothing) {
    // LinkProvider has not been called, so only the device account is logged in, which is not
    // enough for commenting.
    OpenCompose("compose-anonymous", nullptr);
    EXPECT_EQ(ToastText(), NewCommentWindow::NOT_AUTHORIZED_TEXT);
    EXPECT_EQ(input.shown, 0);
    EXPECT_TRUE(compose->gameObject()->activeSelf()) << "it stays open until closed";
    compose->Close();
    EXPECT_TRUE(RequestsTo("POST", "v2/resources/youtube:compose-anonymous/comments").empty());
}

TEST_F(CommentsWindowsTest, TheAnswerClosesTheWindowAndASubmittedCommentIsPosted) {
    LinkProvider();
    // A cancelled answer, one with a reaction and one without. They share one window, which also
    // shows that it can be opened again after each kind of answer.
    struct Case {
        const char* id;
        bool cancel;
        const char* reaction;
    } cases[] = {{"compose-cancel", true, ""}, {"compose-wow", false, "wow"}, {"compose-plain", false, ""}};
    for (const Case& c : cases) {
        int added = 0;
        OpenCompose(c.id, [&added] { ++added; });
        ASSERT_EQ(input.shown, 1) << c.id;
        EXPECT_TRUE(input.withReactions);
        if (c.cancel) {
            input.Cancel();
        } else {
            input.Submit("hi", c.reaction);
        }
        // Checked before any frame runs: the window gives up its parameter as soon as it is
        // answered, not when the post completes.
        EXPECT_FALSE(compose->commentParam().IsAvailable()) << c.id;
        // Holds at once for a cancelled answer, while a submitted one waits for the callback. The
        // frames after it give a wrong post or a second callback time to show up.
        TickUntil([&] { return added > 0 || c.cancel; });
        Frames(5);
        EXPECT_FALSE(compose->gameObject()->activeSelf()) << c.id;
        const auto posts = RequestsTo("POST", std::string("v2/resources/youtube:") + c.id + "/comments");
        ASSERT_EQ(posts.size(), c.cancel ? 0u : 1u) << c.id;
        EXPECT_EQ(added, c.cancel ? 0 : 1) << c.id;
        // The count is compared with 1 in every round, so it has to start from zero again.
        input.shown = 0;
        if (c.cancel) continue;
        const json body = json::parse(posts[0].body);
        EXPECT_EQ(body["message"], "hi");
        // True for a non-empty reaction. Without one the key has to be absent, not present with an
        // empty text.
        EXPECT_EQ(body.contains("emoji"), *c.reaction != 0) << c.id;
        EXPECT_EQ(body["position"], 52000) << "the snapshot the window was opened with";
        EXPECT_EQ(body["title"], std::string("Video ") + c.id);
    }
}

TEST_F(CommentsWindowsTest, AnAddedCommentReloadsTheStripWhichShowsItAtItsInterval) {
    LinkProvider();
    AppCommentsPanel* strip =
        AppCommentsPanel::Build(engine::GameObject::Create("Panel")->transform(), nullptr, nullptr, 2);
    // The strip asks for intervals of 10000 ms, so a position of 52000 falls into interval 5. The
    // comment is posted with that same position and therefore belongs to the interval being
    // played.
    backEnd->length = 61000;
    backEnd->time = 52000;
    Play("youtube", "compose-strip");
    strip->Show(player);
    ASSERT_TRUE(TickUntil([&] { return strip->isCommentsUpdate(); }));
    Frames(2);
    // Nothing is there before posting, so the comment found at the end can only come from the
    // reload.
    EXPECT_TRUE(strip->noCommentsObject()->activeSelf());

    // The compose window does not know the strip. This callback is the only link here that makes
    // the strip fetch its timeline again.
    OpenCompose("compose-strip", [strip] { strip->RequestCommentsTimeline(); });
    input.Submit("hi", "wow");
    ASSERT_TRUE(TickUntil([&] { return strip->commentsObject()->activeSelf(); }));
    EXPECT_EQ(strip->commentText()->text(), "hi");
}

TEST_F(CommentsWindowsTest, AnyAnswerCountsAsAddedAndAFailureIsOnlyLogged) {
    LinkProvider();
    // An empty object carries no comment data and still counts as added. The status 500 must leave
    // the callback uncalled.
    struct Case {
        int status;
        const char* body;
        bool added;
    } cases[] = {{200, "{}", true}, {500, R"({"error":"down"})", false}};
    for (const Case& c : cases) {
        Script("POST", "v2/resources/youtube:compose-reply/comments", c.status, c.body);
        int added = 0;
        // Without this, a line logged in an earlier round could pass for one of this round.
        appLogLines.clear();
        OpenCompose("compose-reply", [&added] { ++added; });
        input.Submit("hi", "");
        ASSERT_TRUE(
            TickUntil([&] { return RequestsTo("POST", "v2/resources/youtube:compose-reply/comments").size() == 1; }));
        Frames(30);
        // After a failure nothing ends this wait early, so it runs to its limit and would catch a
        // callback that comes late.
        TickUntil([&] { return added > 0; }, 1000);
        EXPECT_EQ(added > 0, c.added) << c.status;
        bool logged = false;
        for (const auto& line : appLogLines) logged |= line.tag == NewCommentWindow::TAG;
        EXPECT_EQ(logged, !c.added) << c.status;
        // The next round waits for exactly one request to the same path, so this round's must be
        // gone from the log.
        server().ClearRequests();
    }
}

}  // namespace
