/*
 * Checks how server JSON becomes feed entries, social events, watch history and user reactions,
 * and how those records yield video items. Short literals go through Parse to pin down single
 * rules, while ParseItems runs on the fixture files to check whole lists. The base fixture holds
 * the clock at NOW, so a fallback time can be compared exactly, and DELTA makes a shifted time
 * differ from an unshifted one. Time units differ by record: feed entries and events give local
 * milliseconds, while the items built from history and user reactions keep seconds. Status lines
 * also need a localisation table, which a derived fixture installs first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/kernel/Exceptions.h"
#include "net/records/FeedItem.h"
#include "net/records/LogHistoryItem.h"
#include "net/records/SocialEventItem.h"
#include "net/records/UserReactionItem.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/net/records/RecordsV2Support.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/l10n/LocalisationTable.h"

using namespace corvalin;
using corvalin::testing::RecordsV2Test;

namespace {

// A usable created_ts is seconds on the server clock, turned into local milliseconds: 1700000000 *
// 1000 + 500 = 1700000000500. Zero, a missing key, a number inside a string and a value too large
// for the range all fall back to the local clock.
TEST_F(RecordsV2Test, FeedEntriesPutTheirTimeOnTheLocalClockAndReadTheirOwnKeys) {
    struct Case {
        const char* entry;
        std::int64_t time;
    } cases[] = {
        {R"({"created_ts": 1700000000})", 1'700'000'000'000 + DELTA},
        {R"({"created_ts": 0})", NOW},
        {R"({})", NOW},
        {R"({"created_ts": "1700000000"})", NOW},
        {R"({"created_ts": 1e300})", NOW},
    };
    // The fallback is NOW itself, without DELTA, because that time is already on the local clock.
    for (const Case& c : cases) EXPECT_EQ(FeedItem::Parse(Json(c.entry), DELTA)->time, c.time) << c.entry;

    // Both reaction keys are present with different values, so the check on myReaction proves that
    // meReaction is the key being read. The number in users is skipped without failing the entry,
    // and the names that remain keep their order.
    auto item = FeedItem::Parse(Json(R"({"_id":"youtube:a","meReaction":"wow","myReaction":"lol","count":{"lol":3,"wow":1},
        "lastComment":null,"users":["u1","",2,"u2"],"ownerFacebookId":""})"),
                                DELTA);
    EXPECT_EQ(item->myReaction, "wow");
    EXPECT_EQ(item->reactions, (std::map<std::string, std::int64_t>{{"lol", 3}, {"wow", 1}}));
    EXPECT_TRUE(item->comments.empty());
    EXPECT_EQ(item->users, (std::vector<std::string>{"u1", "u2"}));
    EXPECT_FALSE(item->ownerFacebookId.has_value());
    EXPECT_FALSE(item->title.has_value());  // plain text: absent when missing
    // A JSON null is not the same as a missing key here: null is read as the text "null", while a
    // missing title leaves the optional empty.
    EXPECT_EQ(FeedItem::Parse(Json(R"({"title":null})"), 0)->title, "null");

    // This entry has no metadata about the picture, so the conversion shows the defaults: mono,
    // 360 and not panoramic. The entry's own time is not passed on either, which is why created
    // stays 0.
    auto video = item->ToVideoItemDescription();
    EXPECT_EQ(video->schemeId(), "youtube:a");
    EXPECT_EQ(video->stereoMode, StereoVideoType::Mono);
    EXPECT_FALSE(video->isPanoramic);
    EXPECT_EQ(video->sphericalType, SphericalType::ST360);
    EXPECT_EQ(video->myReaction, "");  // the own reaction is not carried over
    EXPECT_EQ(video->created, 0);
    // Parsing an entry without an _id succeeds, as the time cases above show; it is the conversion
    // to a video item that throws.
    EXPECT_THROW(FeedItem::Parse(Json("{}"), 0)->ToVideoItemDescription(), engine::ArgumentOutOfRangeException);
}

TEST_F(RecordsV2Test, FeedFixtureConvertsToVideoItems) {
    auto feed = FeedItem::ParseItems(Fixture("feed.json"), DELTA);
    ASSERT_EQ(feed.size(), 3u);
    const FeedItem& first = *feed[0];
    ASSERT_EQ(first.comments.size(), 1u);
    EXPECT_EQ(first.comments[0]->profileItem->userName, "viewer2");
    EXPECT_EQ(first.comments[0]->message, "Look at the third one");
    EXPECT_EQ(first.comments[0]->emotion, "wow");
    ASSERT_EQ(first.connections.size(), 2u);
    EXPECT_EQ(first.connections[1]->lastName, "Nash");
    EXPECT_TRUE(first.isBookmarkedByMe);
    EXPECT_EQ(first.time, 1'700'100'000'000 + DELTA);

    // The assignment uses the implicit conversion from FeedItem to a shared video item, so this
    // covers that operator as well as the mapped fields.
    std::shared_ptr<RemoteVideoItemDescription> video = first;
    EXPECT_EQ(video->title, "Friends' pick 1");
    EXPECT_EQ(video->type, "youtube");
    EXPECT_EQ(video->duration, 125000);
    EXPECT_EQ(video->viewCount, 1500);
    EXPECT_EQ(video->totalConnectionCount, 2);
    EXPECT_EQ(video->source, "youtube");
    EXPECT_TRUE(video->isPanoramic);
    EXPECT_EQ(video->stereoMode, StereoVideoType::VerticalStereo);
    // On the video item, comments is an optional, so its presence is asserted before the size is
    // read through it.
    ASSERT_TRUE(video->comments.has_value());
    EXPECT_EQ(video->comments->size(), 1u);
    EXPECT_EQ(video->connections->size(), 2u);
    EXPECT_EQ(feed[2]->time, NOW);

    // The root must be an array. An object that wraps the list under "items" and a
    // default-constructed node are both rejected with FormatException instead of giving an empty
    // list.
    EXPECT_THROW(FeedItem::ParseItems(Json(R"({"items":[]})"), 0), engine::FormatException);
    EXPECT_THROW(FeedItem::ParseItems(engine::JSONNode(), 0), engine::FormatException);
}

// The event type is matched without regard to case, and an unlisted type such as "broadcast"
// becomes Unknown instead of failing. The resource type is less uniform: "VIDEO" is accepted as
// Video, but "Text" is Unknown and just the lower-case "text" gives Article.
TEST_F(RecordsV2Test, EventTypesAndResourceTypesFollowTheirCaseRules) {
    struct Case {
        const char* entry;
        SocialEventType type;
        SocialResourceType resource;
    } cases[] = {
        {R"({"type":"FOLLOW"})", SocialEventType::Follow, SocialResourceType::Unknown},
        {R"({"type":"Public-Deck-Approval"})", SocialEventType::PublicDeckApproval, SocialResourceType::Unknown},
        {R"({"type":"broadcast"})", SocialEventType::Unknown, SocialResourceType::Unknown},
        {R"({})", SocialEventType::Unknown, SocialResourceType::Unknown},
        {R"({"type":"reaction","payload":{"resourceType":"VIDEO"}})", SocialEventType::Reaction,
         SocialResourceType::Video},
        {R"({"type":"comment","payload":{"resourceType":"Text"}})", SocialEventType::Comment,
         SocialResourceType::Unknown},
        {R"({"type":"comment","payload":{"resourceType":"text"}})", SocialEventType::Comment,
         SocialResourceType::Article},
    };
    for (const Case& c : cases) {
        auto event = SocialEventItem::Parse(Json(c.entry), 0);
        EXPECT_EQ(event->Type, c.type) << c.entry;
        EXPECT_EQ(event->ResourceType, c.resource) << c.entry;
    }
    // An event built through the constructor starts with the Video resource type, whereas a parsed
    // event without a resourceType gets Unknown. Being an achievement, it still does not count as
    // a media event.
    SocialEventItem made("Achievement", "u1", "viewer1", 5);
    EXPECT_TRUE(made.IsAchievementEvent());
    EXPECT_FALSE(made.IsMediaEvent());
    EXPECT_EQ(made.ResourceType, SocialResourceType::Video);
}

TEST_F(RecordsV2Test, EventVideoItemsComeFromThePayloadOnceAndNeverForFollowOrFriendship) {
    // The payload has a uid that would be enough to build an item, so the null result comes from
    // the event type alone.
    auto friendship = SocialEventItem::Parse(Json(R"({"type":"friendship","payload":{"uid":"youtube:a"}})"), 0);
    EXPECT_EQ(friendship->VideoItemDescription(), nullptr);
    EXPECT_FALSE(friendship->IsMediaEvent());

    auto comment = SocialEventItem::Parse(
        Json(R"({"type":"comment","created_ts":1700000000,"creator":{"_id":"u2","username":"viewer2"},"target":null,
                 "payload":{"uid":"youku:XN1","duration":"2.5","metaTags":["180","horizontal3d"]}})"),
        DELTA);
    EXPECT_EQ(comment->CreatorUserName, "viewer2");
    EXPECT_FALSE(comment->TargetUid.has_value());
    auto video = comment->VideoItemDescription();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->title, "youku:XN1");  // no title: the id
    EXPECT_EQ(video->schemeId(), "youku:XN1");
    EXPECT_EQ(video->duration, 0);  // not a whole number
    EXPECT_EQ(video->created, 1'700'000'000'000 + DELTA);
    EXPECT_EQ(video->sphericalType, SphericalType::ST180);
    EXPECT_EQ(video->stereoMode, StereoVideoType::HorizontalStereo);
    // The item and the event hold the same payload object, not equal copies, so a change made
    // through one is visible through the other.
    EXPECT_EQ(video->payloads, comment->Payload);
    EXPECT_EQ(comment->VideoItemDescription(), video);  // kept

    // Each text is pasted unquoted into the JSON, so the escaped quotes decide whether the parser
    // sees a number or a string. Whole numbers work in both forms and negatives pass through, but
    // 2147483648, one above the 32-bit signed maximum, gives 0, as does non-numeric text.
    for (const char* duration : {"90001", "\"90001\"", "2147483648", "-3", "\"x\""}) {
        auto event = SocialEventItem::Parse(
            Json(std::string(R"({"type":"reaction","payload":{"uid":"youtube:a","duration":)") + duration + "}}"), 0);
        // Searching for "90001" matches the bare and the quoted spelling alike, so the two share
        // one expected value.
        std::int64_t expected = std::string(duration).find("90001") != std::string::npos ? 90001
                                : std::string(duration) == "-3"                        ? -3
                                                                                       : 0;
        EXPECT_EQ(event->VideoItemDescription()->duration, expected) << duration;
    }
}

class EventLinesTest : public RecordsV2Test {
protected:
    // The base setup runs first, so the engine fixture and the fixed clock are in place before the
    // game object with the localisation provider is created. Without the provider the status lines
    // would have no English table to read.
    void SetUp() override {
        RecordsV2Test::SetUp();
        engine::GameObject::Create("l10n")->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en",
                                                                              "en");
    }
};

TEST_F(EventLinesTest, StatusLinesReadTheEnglishTable) {
    // The checks below go by position, so the order of entries in the fixture matters. An event of
    // unknown type keeps its place in the list: the last of the eight is one.
    auto events = SocialEventItem::ParseItems(Fixture("events.json"), DELTA);
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0]->GetFollowStatus(), "viewer2 follows viewer1");
    EXPECT_EQ(events[1]->GetFriendshipStatus(), "viewer3 and viewer1 are now friends");
    EXPECT_EQ(events[2]->GetReactionStatus(), "reacted to Friends' pick 1");
    EXPECT_EQ(events[3]->GetCommentStatus(), "Friends' pick 2 | Great colours");
    EXPECT_EQ(events[4]->GetCommentStatus(), "commented on an article: Worth a read");
    EXPECT_EQ(events[5]->GetAchievementStatus(), "viewer1 watched 10 videos in 360");
    EXPECT_EQ(events[2]->VideoItemDescription()->duration, 125000);
    EXPECT_EQ(events[6]->Type, SocialEventType::PublicDeckApproval);
    EXPECT_EQ(events[7]->Type, SocialEventType::Unknown);

    // This title does not reach the status line, which stops at the generic "an article", unlike
    // the commented article above, whose title is appended after a colon.
    auto article = SocialEventItem::Parse(
        Json(R"({"type":"reaction","payload":{"uid":"article:x","title":"  article about reefs "}})"), 0);
    EXPECT_EQ(article->GetReactionStatus(), "reacted to an article");
    // The user name is trimmed, and with no target the line ends after the verb, with no trailing
    // space. Asking a follow event for its achievement line gives an empty string, not an error.
    auto bare = SocialEventItem::Parse(
        Json(R"({"type":"follow","creator":{"username":"  viewer9 "},"payload":{"message":1}})"), 0);
    EXPECT_EQ(bare->GetFollowStatus(), "viewer9 follows");
    EXPECT_EQ(bare->GetAchievementStatus(), "");
    // A missing message leaves the separator in place, so callers get "T | " and not just the
    // title.
    auto noMessage = SocialEventItem::Parse(Json(R"({"type":"comment","payload":{"uid":"youtube:a","title":"T"}})"), 0);
    EXPECT_EQ(noMessage->GetCommentStatus(), "T | ");
}

TEST_F(RecordsV2Test, HistoryIsAVideoOnlyForExactlyVideoAndFailsWithoutAResourceType) {
    auto history = LogHistoryItem::ParseItems(Fixture("stop-watches.json"));
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0]->created, 1700300000);  // seconds as sent
    auto video = history[0]->VideoItemDescription();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->schemeId(), "youtube:feed01");
    EXPECT_EQ(video->created, 1700300000);
    EXPECT_EQ(video->duration, 125000);
    EXPECT_EQ(video->stereoMode, StereoVideoType::VerticalStereo);
    // Comparing the pointers shows that the second call returns the item built by the first.
    EXPECT_EQ(history[0]->VideoItemDescription(), video);
    EXPECT_EQ(history[1]->VideoItemDescription(), nullptr);
    EXPECT_EQ(history[2]->VideoItemDescription()->duration, 64000);

    // The match on "video" is case-sensitive here, so "Video" gives no item even though a targetId
    // is present.
    auto capital = LogHistoryItem::Parse(Json(R"({"targetId":"youtube:a","payload":{"resourceType":"Video"}})"));
    EXPECT_FALSE(capital->isVideo());
    EXPECT_EQ(capital->VideoItemDescription(), nullptr);
    // The escaped quotes are part of the JSON value itself, and they are stripped before the type
    // is stored.
    EXPECT_EQ(LogHistoryItem::Parse(Json(R"({"payload":{"resourceType":"\"video\""}})"))->type, "video");

    // One entry without a resourceType fails the whole list, even after a good entry. A payload
    // that is not an object, an entry without a payload and a root that is not an array fail in
    // the same way.
    for (const char* bad : {R"([{"payload":{"resourceType":"video"}},{"payload":{"title":"t"}}])",
                            R"([{"payload":"video"}])", R"([{}])", R"({"payload":{"resourceType":"video"}})"}) {
        EXPECT_THROW(LogHistoryItem::ParseItems(Json(bad)), engine::FormatException) << bad;
    }
}

TEST_F(RecordsV2Test, ReactionsOnVideosCarryTheItemAndOnArticlesTheirAddress) {
    auto reactions = UserReactionItem::ParseItems(Fixture("user-reactions.json"), DELTA);
    ASSERT_EQ(reactions.size(), 3u);
    // The list holds records by value, so these references are valid only as long as the vector
    // is.
    const UserReactionItem& video = reactions[0];
    EXPECT_TRUE(video.IsVideo);
    EXPECT_EQ(video.Emoji, "wow");
    EXPECT_FALSE(video.ArticleUrl.has_value());
    EXPECT_EQ(video.VideoItemDescription->schemeId(), "youtube:feed01");
    EXPECT_EQ(video.VideoItemDescription->created, 1700400000);  // seconds as sent, no delta
    EXPECT_EQ(video.VideoItemDescription->myReaction, "wow");
    EXPECT_TRUE(video.VideoItemDescription->isPanoramic);
    ASSERT_NE(video.VideoItemDescription->payloads, nullptr);
    EXPECT_TRUE(video.VideoItemDescription->payloads->Contains("uid"));

    const UserReactionItem& article = reactions[1];
    EXPECT_FALSE(article.IsVideo);
    EXPECT_EQ(article.ArticleUrl, "https://news.example/reefs");
    // An article also gets an item, carrying its title and icon, but with an empty id and no
    // payloads. Code using these items must check IsVideo before it relies on the id.
    EXPECT_EQ(article.VideoItemDescription->title, "Coral reefs explained");
    EXPECT_EQ(article.VideoItemDescription->icon, "/api/static/preview/article01.jpg");
    EXPECT_EQ(article.VideoItemDescription->id, "");
    EXPECT_EQ(article.VideoItemDescription->payloads, nullptr);

    // As with history entries, the capitalised "Video" is not taken as a video.
    EXPECT_FALSE(UserReactionItem::Parse(Json(R"({"type":"lol","payload":{"resourceType":"Video"}})"), 0).IsVideo);
    EXPECT_THROW(UserReactionItem::ParseItems(Json("{}"), 0), engine::FormatException);
}

}  // namespace
