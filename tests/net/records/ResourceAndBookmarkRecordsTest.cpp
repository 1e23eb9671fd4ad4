/*
 * Checks the parsers for resources, reactions, reaction summaries, comment timelines,
 * relationships and bookmarks, using short literals for single rules and fixture files for whole
 * lists. Resources and timeline comments take DELTA and convert their times to local milliseconds,
 * while bookmarks take no delta and keep the seconds they were sent. List parsers are also given
 * malformed input, where one bad entry or a wrong root fails the entire call instead of being
 * skipped.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/kernel/Exceptions.h"
#include "net/records/BookmarkItem.h"
#include "net/records/RelationsipInfo.h"
#include "net/records/ResourceItem.h"
#include "net/records/SummaryReactionItem.h"
#include "net/records/TimelineIntervalItem.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/net/records/RecordsV2Support.h"

using namespace corvalin;
using corvalin::testing::RecordsV2Test;

namespace {

TEST_F(RecordsV2Test, ResourcesKeepEveryOtherKeyAsPayloadAndReactionsAddTheirType) {
    // The same entry is later read by both Parse and ParseReaction, to show that only the reaction
    // variant picks up "type".
    const char* entry = R"({"_id":"youtube:a","created_ts":0,"user":null,"title":"T","type":"wow"})";
    auto resource = ResourceItem::Parse(Json(R"({"_id":"youtube:a","created_ts":0,"user":null,"title":"T"})"), DELTA);
    EXPECT_EQ(resource->id, "youtube:a");
    EXPECT_EQ(resource->created, NOW);
    EXPECT_FALSE(resource->creator.has_value());
    EXPECT_FALSE(resource->creatorUid.has_value());
    EXPECT_FALSE(resource->type.has_value());
    // Of the four keys, just the title is left: _id and created_ts have their own fields, and the
    // null user is dropped. In the fixture below a real user stays in the payload as well as
    // filling creator and creatorUid.
    ASSERT_EQ(resource->payload->size(), 1u);
    EXPECT_EQ(std::get<std::string>(*resource->payload->Find("title")), "T");

    auto reaction = ResourceItem::ParseReaction(Json(entry), DELTA);
    EXPECT_EQ(reaction->type, "wow");
    EXPECT_EQ(reaction->id, "youtube:a");
    EXPECT_FALSE(ResourceItem::Parse(Json(entry), DELTA)->type.has_value());

    auto list = ResourceItem::ParseItems(Fixture("resources-v2.json"), DELTA);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->created, 1'700'000'000'000 + DELTA);  // converted, unlike a bookmark
    EXPECT_EQ(list[0]->creator, "viewer2");
    EXPECT_EQ(list[0]->creatorUid, "user-02");
    EXPECT_FALSE(list[0]->payload->Contains("_id"));
    EXPECT_TRUE(list[0]->payload->Contains("user"));
    EXPECT_FALSE(list[1]->creator.has_value());
    EXPECT_EQ(list[2]->created, NOW);

    auto reactions = ResourceItem::ParseReactions(Fixture("reactions.json"), DELTA);
    ASSERT_EQ(reactions.size(), 2u);
    EXPECT_EQ(reactions[1]->type, "lol");
    // The three inputs are an object at the root, a good entry followed by a number, and a null
    // root. The second shows that no partial list is returned. Both list parsers are held to the
    // same rule.
    for (const char* bad : {R"({"_id":"a"})", R"([{"_id":"a"}, 3])", "null"}) {
        EXPECT_THROW(ResourceItem::ParseItems(Json(bad), 0), engine::FormatException) << bad;
        EXPECT_THROW(ResourceItem::ParseReactions(Json(bad), 0), engine::FormatException) << bad;
    }
}

TEST_F(RecordsV2Test, SummariesTimelinesAndRelationships) {
    auto summary = SummaryReactionItem::ParseItems(Fixture("reactions-summary.json"));
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0]->type, "lol");
    EXPECT_EQ(summary[0]->count, 3);
    EXPECT_TRUE(summary[1]->isAdded);
    EXPECT_FALSE(summary[2]->isAdded);  // no "isUserReacted"
    EXPECT_THROW(SummaryReactionItem::ParseItems(Json("{}")), engine::FormatException);

    auto timeline = TimelineIntervalItem::ParseItems(Fixture("comments-timeline.json"), DELTA);
    ASSERT_EQ(timeline.size(), 3u);
    // The index is not the position in the list: the second interval has index 3.
    EXPECT_EQ(timeline[1]->index, 3);
    EXPECT_EQ(timeline[1]->count, 2);
    ASSERT_EQ(timeline[1]->items.size(), 2u);
    EXPECT_EQ(timeline[1]->items[1]->profileItem->userName, "viewer4");
    // Comments nested in an interval get the same clock shift as top-level records: 1700500200 s
    // becomes 1700500200500 ms.
    EXPECT_EQ(timeline[1]->items[1]->created, 1'700'500'200'000 + DELTA);
    EXPECT_TRUE(timeline[2]->items.empty());
    // An interval must have an items array. An object, a missing key and null are all errors,
    // whereas an empty array is valid, as the last fixture interval shows. The final case has a
    // valid interval followed by an entry that is not an object.
    for (const char* bad : {R"([{"index":1,"items":{}}])", R"([{"index":1}])", R"([{"index":1,"items":null}])",
                            R"([{"index":1,"items":[]}, []])"}) {
        EXPECT_THROW(TimelineIntervalItem::ParseItems(Json(bad), 0), engine::FormatException) << bad;
    }

    RelationsipInfo info = RelationsipInfo::Parse("user-07", Fixture("relationships.json"));
    EXPECT_EQ(info.Uid, "user-07");
    EXPECT_FALSE(info.IsFacebookFriend);
    EXPECT_TRUE(info.IsFollower);
    EXPECT_TRUE(info.IsFollowed);
    EXPECT_TRUE(info.IsBuddy);
    EXPECT_FALSE(info.IsTopFriend);
}

TEST_F(RecordsV2Test, BookmarksCountReactionsByTagAndBuildItemsForVideosOnly) {
    auto bookmarks = BookmarkItem::ParseItems(Fixture("bookmarks.json"));
    ASSERT_EQ(bookmarks.size(), 3u);
    const BookmarkItem& video = *bookmarks[0];
    // Bookmarks accept the capitalised spelling, unlike history entries and user reactions, where
    // it does not count as a video.
    EXPECT_TRUE(video.IsVideo());  // "Video"
    EXPECT_EQ(video.Created, 1700600000);  // seconds as sent
    EXPECT_EQ(video.MyReaction, "wow");
    EXPECT_EQ(video.OwnerFacebookId, "fb-1001");
    ASSERT_NE(video.VideoItemDescription, nullptr);
    EXPECT_EQ(video.VideoItemDescription->schemeId(), "youtube:feed01");
    EXPECT_EQ(video.VideoItemDescription->created, 1700600000);
    EXPECT_EQ(video.VideoItemDescription->myReaction, "wow");
    // The item shares the bookmark's payload object. That object still contains _id, whereas a
    // resource's payload leaves it out.
    EXPECT_EQ(video.VideoItemDescription->payloads, video.Payloads);
    EXPECT_TRUE(video.Payloads->Contains("_id"));  // the whole entry
    EXPECT_TRUE(video.VideoItemDescription->isPanoramic);
    // Each of the eight slots belongs to one emotion tag, in the order of
    // BookmarkItem::EmotionsTags, and tags without a count stay 0. Reordering the tags would move
    // the counts, so the 5 in slot 7 of the article below is its "trending" count.
    EXPECT_EQ(video.ReactionAmounts, (std::array<std::int32_t, 8>{3, 1, 0, 0, 0, 0, 0, 0}));

    const BookmarkItem& article = *bookmarks[1];
    EXPECT_FALSE(article.IsVideo());
    EXPECT_EQ(article.VideoItemDescription, nullptr);
    EXPECT_EQ(article.URL, "https://news.example/reefs");
    EXPECT_EQ(article.ReactionAmounts, (std::array<std::int32_t, 8>{0, 2, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(bookmarks[2]->VideoItemDescription->stereoMode, StereoVideoType::HorizontalStereo);

    // An article needs no id, as no video item is built for it. With no counts at all, the array
    // is eight zeros.
    auto bare = BookmarkItem::Parse(Json(R"({"type":"article"})"));
    EXPECT_EQ(bare->ReactionAmounts, (std::array<std::int32_t, 8>{}));
    EXPECT_FALSE(bare->MetaTags.has_value());
    EXPECT_EQ(std::string(BookmarkItem::EmotionsTags[7]), "trending");
    // The video item is built during parsing, so a video without an id fails right here with
    // ArgumentOutOfRangeException, not at a later conversion as with feed entries. A root that is
    // not an array gives FormatException instead.
    EXPECT_THROW(BookmarkItem::ParseItems(Json(R"([{"type":"video"}])")), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(BookmarkItem::ParseItems(Json(R"({"type":"video"})")), engine::FormatException);
}

}  // namespace
