/*
 * Runs the profile window's bookmarks, history and reactions lists against the test server, and
 * their row adapters against hand-made rows. A list test shows the list, waits until it is ready
 * or failed, then compares the query the server received with the rows on screen and clicks rows
 * to see which window opens. The adapter tests delay picture replies to catch a row that has been
 * unbound or reused in the meantime. The last test maps reaction names to sprites and needs no
 * server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "media/browser/BrowserComponent.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileSectionBookmarksAdapter.h"
#include "social/profile/ProfileSectionReactionsAdapter.h"
#include "social/profile/ProfileSectionsBuilder.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/social/SocialSceneTest.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// The age test's clock: 90 minutes after the history fixture's newest entry.
constexpr std::int64_t NOW = (1700300000LL + 90 * 60) * 1000;

class ProfileSectionsTest : public corvalin::testing::SocialSceneTest {
protected:
    void SetUp() override {
        // The fixed clock goes in before the scene is built, so nothing in it ever reads the real
        // time and ages stay the same on each run.
        engine::Clock::SetSource([] { return NOW; });
        SocialSceneTest::SetUp();
        LogInAndClear(*api);
        sprites = ReactionSprites::LoadResources();
        window = GameObject::Create("ProfileWindow")->transform();
    }
    void TearDown() override {
        // The scene is torn down first, while the fixed clock is still in place; then the null
        // source takes it away so that later tests do not inherit it.
        SocialSceneTest::TearDown();
        engine::Clock::SetSource(nullptr);
    }

    template <typename List>
    bool Settled(List* list) {
        // An error counts as settled too, so a true result only says that loading has ended. Tests
        // then look at the rows or the error text to learn how.
        return TickUntil([&] {
            return list->CurrentState() == SocialMenuStates::Ready || list->CurrentState() == SocialMenuStates::Error;
        });
    }
    template <typename List>
    bool Turn(List* list, bool forward) {
        // Turning past the first or last page is not guarded here; callers turn only where a page
        // exists.
        forward ? list->pages()->NextPage() : list->pages()->PrevPage();
        // The state can still read Ready from the page before, and Settled would return at once.
        // One frame lets the reload begin.
        Frames(1);
        return Settled(list);
    }
    template <typename List>
    std::vector<std::string> Titles(List* list) {
        // Titles come from the views on screen and not from the data, so a row bound to the wrong
        // item shows up.
        std::vector<std::string> titles;
        for (const auto& view : list->currentActiveItems()) titles.push_back(view->videoTitleText()->text());
        return titles;
    }
    // The query of the last paged request to `path` (the browser's bookmark carousel asks for the
    // same path, unpaged).
    std::vector<std::pair<std::string, std::string>> LastParams(const std::string& path) {
        std::vector<std::pair<std::string, std::string>> params;
        for (const auto& request : server().requests()) {
            // A request counts as paged if it carries per_page.
            const bool paged = std::any_of(request.params.begin(), request.params.end(),
                                           [](const auto& param) { return param.first == "per_page"; });
            // Each match overwrites the one before, so the newest paged request wins; with no
            // match the result stays empty.
            if (request.path == path && paged) params = request.params;
        }
        return params;
    }
    std::string LastParam(const std::string& path, const std::string& name) {
        for (const auto& [key, value] : LastParams(path)) {
            if (key == name) return value;
        }
        // A marker instead of an empty string, so a parameter that was not sent differs from one
        // sent with an empty value.
        return "(none)";
    }
    static std::string ErrorText(const ErrorHandlingSettings& settings) {
        // The text object may keep an old message while its holder is inactive, so a hidden error
        // is reported as empty.
        return settings.ErrorDataHolder->activeSelf() ? settings.ErrorText->text() : std::string();
    }
    BrowserComponent& Browser() { return *navigation->BrowserWindowField; }
    VideoPlayerComponent& Player() { return *navigation->VideoPlayerWindowField; }

    std::shared_ptr<ReactionSprites> sprites;
    engine::Transform* window = nullptr;
};

TEST_F(ProfileSectionsTest, BookmarksSwitchKindOnTheirPageAndStartOverOnVideosWhenShownAgain) {
    ProfileBookmarksListView* list = ProfileSectionsBuilder::BuildBookmarks(window);
    list->Show();
    ASSERT_TRUE(Settled(list));
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "filter"), "type:video");
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "sort"), "-created");
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "per_page"), "9");
    EXPECT_EQ(list->currentActiveItems().size(), 9u);
    // 20 videos at 9 to a page make two full pages and a third with 2.
    EXPECT_EQ(list->pages()->TotalPages(), 3) << "20 videos";
    ASSERT_TRUE(Turn(list, true));
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "page"), "2");
    EXPECT_EQ(Titles(list).front(), "Saved dive 9");

    // Articles on the second page: reloaded there, too few for it.
    list->SetVideoType(false);
    // As in Turn, a frame has to pass before waiting, because the list is still Ready from the
    // videos.
    Frames(1);
    ASSERT_TRUE(Settled(list));
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "filter"), "type:text");
    // Changing the kind keeps the page number. There are only 3 articles and page 2 would start at
    // the tenth, so the reply is empty and the message appears.
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "page"), "2");
    EXPECT_EQ(ErrorText(list->errorHandlingSettings()), "Nothing to show");
    EXPECT_EQ(list->loadingText()->alpha(), 0.0f);
    EXPECT_TRUE(list->currentActiveItems().empty());
    // Back on page 1 the articles fit, and the earlier message has to be gone with the rows
    // visible again.
    ASSERT_TRUE(Turn(list, false));
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "page"), "1");
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"Reef guide", "Tide tables", "Odd link"}));
    EXPECT_EQ(ErrorText(list->errorHandlingSettings()), "");
    EXPECT_EQ(list->canvasGroup()->alpha(), 1.0f);

    // An article opens in the browser's active tab behind the loading plane; an address that is
    // not http(s) is refused.
    list->currentActiveItems()[0]->button()->InvokeClick();
    EXPECT_EQ(Browser().url(), "https://news.example/reef-guide");
    EXPECT_FALSE(Browser().params().OpenInNewTab);
    EXPECT_TRUE(Browser().params().ShowLoadingPlaneOnOpenUrl);
    EXPECT_FALSE(Browser().params().CheckUrl);
    // Emptied so that the last log line can only come from the click that follows.
    appLogLines.clear();
    list->currentActiveItems()[2]->button()->InvokeClick();
    // The count is still 1 from the first article, which shows that the refused address never
    // reached the browser. The log names it instead.
    EXPECT_EQ(Browser().openCount(), 1);
    ASSERT_FALSE(appLogLines.empty());
    EXPECT_NE(appLogLines.back().message.find("javascript:alert(document.cookie)"), std::string::npos);

    list->Hide();
    list->Show();
    ASSERT_TRUE(Settled(list));
    EXPECT_EQ(list->filters(), "type:video");
    // CurrentPage counts from 0 while the page parameter counts from 1, so page 0 here is sent as
    // 1.
    EXPECT_EQ(list->CurrentPage(), 0);
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "filter"), "type:video");
    EXPECT_EQ(LastParam("/api/v2/bookmarks", "page"), "1");
    ASSERT_EQ(list->currentActiveItems().size(), 9u);
    // The same row click now has to lead to the player, since after the reset the row holds a
    // video and not an article.
    list->currentActiveItems()[0]->button()->InvokeClick();
    ASSERT_TRUE(Player().description());
    EXPECT_EQ(Player().description()->title, "Friends' pick 2");
}

TEST_F(ProfileSectionsTest, HistoryRowsTellTheKindAndTheAgeAndOpenInTheirOwnProjection) {
    ProfileHistoryListView* list = ProfileSectionsBuilder::BuildHistory(window);
    list->Show();
    ASSERT_TRUE(Settled(list));
    EXPECT_EQ(LastParam("/api/v2/stop-watches", "filter"), "user._id:$me");
    EXPECT_EQ(LastParam("/api/v2/stop-watches", "sort"), "-created");
    EXPECT_EQ(LastParam("/api/v2/stop-watches", "per_page"), "6");
    // A reference to the list's own rows, used only while this page stays loaded.
    const auto& rows = list->currentActiveItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->text()->text(), " Video: Friends' pick 1");
    // The newest entry is 90 minutes old. Only whole hours are told, so it reads 1 h and is not
    // rounded up to 2.
    EXPECT_EQ(rows[0]->time()->text(), "1 h ago");
    // Each kind has its own placeholder, so a row looks right before any picture has loaded.
    EXPECT_EQ(rows[0]->image()->texture(), videoPlaceholder);
    EXPECT_EQ(rows[1]->text()->text(), " Web: Coral reefs explained");
    EXPECT_EQ(rows[1]->image()->texture(), articlePlaceholder);

    rows[0]->button()->InvokeClick();
    ASSERT_TRUE(Player().description());
    EXPECT_EQ(Player().description()->title, "Friends' pick 1");
    // The sphere has to take the projection stored with the video; the panoramic check makes sure
    // that this is not just a flat default on both sides.
    EXPECT_EQ(spheres->EyeState(), Player().description()->EyeState());
    EXPECT_TRUE(spheres->EyeState().IsPanoramic);
    rows[1]->button()->InvokeClick();
    EXPECT_EQ(Browser().url(), "https://news.example/reefs");
    EXPECT_TRUE(Browser().params().ShowLoadingPlaneOnOpenUrl);
}

TEST_F(ProfileSectionsTest, ReactionsListTheShownUsersReactionsWithTheirPictures) {
    ProfileReactionsListView* list = ProfileSectionsBuilder::BuildReactions(window, sprites);
    auto viewer = std::make_shared<ProfileItem>();
    viewer->uid = "user-01";
    list->Show(viewer);
    ASSERT_TRUE(Settled(list));
    EXPECT_EQ(LastParam("/api/v2/reactions", "filter"), "user._id:user-01");
    EXPECT_EQ(LastParam("/api/v2/reactions", "fields"), "_id,resourceId,type,payload,created,created_ts");
    EXPECT_EQ(LastParam("/api/v2/reactions", "sort"), "-created");
    const auto& rows = list->currentActiveItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->videoTitleText()->text(), "Friends' pick 1");
    // The sprites are the same set passed to the builder, so pointer equality is enough to
    // identify the reaction.
    EXPECT_EQ(rows[0]->reactionImage()->sprite(), sprites->WowSprite);
    EXPECT_EQ(rows[1]->reactionImage()->sprite(), sprites->LoveSprite);
    rows[1]->button()->InvokeClick();
    EXPECT_EQ(Browser().url(), "https://news.example/reefs");
    // The web row is clicked first and the video row second, so both targets are reached from one
    // loaded list.
    rows[0]->button()->InvokeClick();
    ASSERT_TRUE(Player().description());
    EXPECT_EQ(Player().description()->title, "Friends' pick 1");

    // A user without id fails at once with the request layer's text.
    list->Hide();
    // No waiting here: the missing uid is found before anything is sent, so the error text is
    // already there when Show returns.
    list->Show(std::make_shared<ProfileItem>());
    EXPECT_EQ(ErrorText(list->errorHandlingSettings()), "field userId must not be empty!");
}

// Rows made by hand for the adapters' picture handling.
class ProfileRowsTest : public ProfileSectionsTest {
protected:
    template <typename View>
    View* Row() {
        // Each row is a fresh object with its own children, so nothing bound to one row can reach
        // another through a shared view.
        GameObject* row = GameObject::Create("Row");
        BaseUserView::SceneValues values;
        values.videoThumbnail = GameObject::Create("Thumbnail", row->transform())->AddComponent<engine::ui::RawImage>();
        values.videoTitleText = GameObject::Create("Title", row->transform())->AddComponent<engine::ui::Text>();
        values.button = row->AddComponent<VRButton>();
        // Only the reaction view takes a second constructor argument, its image. The choice has to
        // be made at compile time, because the other views have no such constructor and the call
        // would not compile for them.
        if constexpr (std::is_same_v<View, UserReactionView>) {
            return row->AddComponent<View>(values, GameObject::Create("Reaction", row->transform())->AddComponent<engine::ui::Image>());
        } else {
            return row->AddComponent<View>(values);
        }
    }
    // An address on the server whose picture comes after `delayMs`.
    std::string SlowPicture(const std::string& name, int delayMs) {
        const std::string path = "/api/static/slow/" + name + ".png";
        server().ScriptReply("GET", path, {200, {}, server().fixtures().Read("api/avatar.png").value_or(""), "image/png",
                                           delayMs, false, 1});
        // The base address already ends in the /api/ part, so the path scripted as
        // /api/static/slow is written here without it.
        return server().apiBaseUrl() + "static/slow/" + name + ".png";
    }
};

TEST_F(ProfileRowsTest, ALatePictureNeverLandsOnARowThatMovedOn) {
    // Reactions: unbinding stops the picture's routine.
    ProfileSectionReactionsAdapter reactions(sprites);
    auto* reactionRow = Row<UserReactionView>();
    auto video = std::make_shared<RemoteVideoItemDescription>();
    video->title = "Slow one";
    video->icon = SlowPicture("reaction", 300);
    // The sprite depends on the name alone and is set during Bind, so it can be checked before the
    // picture arrives.
    reactions.Bind(reactionRow, UserReactionItem(std::nullopt, "dislike", true, video));
    EXPECT_EQ(reactionRow->reactionImage()->sprite(), sprites->WtfSprite);
    EXPECT_EQ(reactions.IconUrlOf(reactionRow), video->icon);
    // The request has to be out before Unbind, or the test would cover only a download that never
    // began.
    ASSERT_TRUE(TickUntil([&] { return !server().requests().empty(); }));
    reactions.Unbind(reactionRow);
    EXPECT_EQ(reactions.IconUrlOf(reactionRow), "");
    // A click listener left on the row would still open the old video after the row was given
    // another item.
    EXPECT_EQ(reactionRow->button()->OnButtonClick.listenerCount(), 0u);

    // Bookmarks: a row given another bookmark ignores the first one's picture.
    ProfileSectionBookmarksAdapter bookmarks;
    auto* bookmarkRow = Row<UserBookmarkView>();
    auto slow = std::make_shared<BookmarkItem>();
    slow->Title = "Slow";
    slow->Icon = SlowPicture("bookmark", 300);
    auto next = std::make_shared<BookmarkItem>();
    // This bookmark has no icon, so the placeholder must stay. Any other texture on the row could
    // only come from the first bookmark.
    next->Title = "Next";
    bookmarks.Bind(bookmarkRow, slow);
    bookmarks.Unbind(bookmarkRow);
    bookmarks.Bind(bookmarkRow, next);

    // Runs frames for a full second, so both pictures delayed by 300 ms have had time to arrive
    // and be dropped.
    TickUntil([] { return false; }, 1000);
    EXPECT_EQ(reactionRow->videoThumbnail()->texture(), avatarPlaceholder);
    EXPECT_EQ(bookmarkRow->videoThumbnail()->texture(), avatarPlaceholder);
    EXPECT_EQ(bookmarkRow->videoTitleText()->text(), "Next");

    // A picture that arrives for the bookmark still shown is applied.
    auto shown = std::make_shared<BookmarkItem>();
    // No delay this time. Without this positive case the checks above would also pass if pictures
    // were never applied at all.
    shown->Icon = SlowPicture("shown", 0);
    bookmarks.Bind(bookmarkRow, shown);
    ASSERT_TRUE(TickUntil([&] { return bookmarkRow->videoThumbnail()->texture() != avatarPlaceholder; }));
}

class ReactionSpritesTest : public corvalin::testing::EngineTest {};

TEST_F(ReactionSpritesTest, NamesPickTheirPicturesByExactCase) {
    const std::shared_ptr<ReactionSprites> sprites = ReactionSprites::LoadResources();
    // Each row pairs a name with a pointer to the member that should hold its sprite, so the table
    // can be written before looking at any one set. Several names share a picture, and Love with a
    // capital falls back to Empty because case counts.
    const struct {
        const char* name;
        std::shared_ptr<engine::Sprite> ReactionSprites::*picture;
    } cases[] = {
        {"love", &ReactionSprites::LoveSprite},       {"like", &ReactionSprites::LoveSprite},
        {"favorite", &ReactionSprites::LoveSprite},   {"cute", &ReactionSprites::CuteSprite},
        {"lol", &ReactionSprites::LolSprite},         {"scary", &ReactionSprites::ScarySprite},
        {"win", &ReactionSprites::WinSprite},         {"wow", &ReactionSprites::WowSprite},
        {"wtf", &ReactionSprites::WtfSprite},         {"dislike", &ReactionSprites::WtfSprite},
        {"follow", &ReactionSprites::FollowedSprite}, {"Love", &ReactionSprites::Empty},
        {"sad", &ReactionSprites::Empty},             {"", &ReactionSprites::Empty},
    };
    for (const auto& c : cases) {
        // Checked first because two null pointers would compare equal and hide a picture that
        // failed to load.
        ASSERT_TRUE((*sprites).*c.picture) << c.name;
        EXPECT_EQ(sprites->GetReactionSprite(c.name), (*sprites).*c.picture) << c.name;
    }
    // If both pointed to the same sprite, the fallback rows could not be told from the love rows.
    EXPECT_NE(sprites->LoveSprite, sprites->Empty);
    // These four are loaded, but no name in the table leads to them: even sad gives Empty, not
    // SadSprite.
    for (auto held : {sprites->SadSprite, sprites->AngrySprite, sprites->UpvoteSprite, sprites->DownvoteSprite}) {
        EXPECT_TRUE(held);
    }
}

}  // namespace
