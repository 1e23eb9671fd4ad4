// A body of the second API generation as the record parsers take it: the feed, events, history,
// user reactions, resources and resource reactions, the reaction summary, the comment timeline,
// comments, bookmarks and the relationship flags, each over the whole body (as a list) and over
// every element, followed by the video items and status lines that screens read from them. The
// only failures allowed are the engine's own exceptions (a reply or entry of the wrong shape, a
// scheme id without a colon).
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"
#include "fuzz/FuzzSupport.h"
#include "net/records/BookmarkItem.h"
#include "net/records/FeedItem.h"
#include "net/records/LogHistoryItem.h"
#include "net/records/RelationsipInfo.h"
#include "net/records/ResourceItem.h"
#include "net/records/SocialEventItem.h"
#include "net/records/SummaryReactionItem.h"
#include "net/records/TimelineIntervalItem.h"
#include "net/records/UserReactionItem.h"
#include "social/comments/CommentModel.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace {

using namespace corvalin;
using fuzzsupport::Tolerating;

constexpr std::int64_t DELTA = 1500;

void ReadEntry(const engine::JSONNode& element) {
    Tolerating([&] { (void)FeedItem::Parse(element, DELTA)->ToVideoItemDescription(); });
    Tolerating([&] {
        auto event = SocialEventItem::Parse(element, DELTA);
        (void)event->GetFollowStatus();
        (void)event->GetFriendshipStatus();
        (void)event->GetAchievementStatus();
        if (!event->VideoItemDescription()) return;
        (void)event->GetCommentStatus();
        (void)event->GetReactionStatus();
    });
    Tolerating([&] { (void)LogHistoryItem::Parse(element)->VideoItemDescription(); });
    Tolerating([&] { (void)UserReactionItem::Parse(element, DELTA); });
    Tolerating([&] { (void)ResourceItem::ParseReaction(element, DELTA); });
    Tolerating([&] { (void)SummaryReactionItem::Parse(element); });
    Tolerating([&] { (void)TimelineIntervalItem::Parse(element, DELTA); });
    Tolerating([&] { (void)CommentModel::Parse(element, DELTA); });
    Tolerating([&] { (void)BookmarkItem::Parse(element); });
    (void)RelationsipInfo::Parse("user", element);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    std::optional<engine::JSONNode> parsed = engine::JSONNode::TryParse(fuzzsupport::Text(data, size));
    if (!parsed) return 0;
    const engine::JSONNode& body = *parsed;

    Tolerating([&] {
        for (const auto& item : FeedItem::ParseItems(body, DELTA)) fuzzsupport::FuzzCheck(item != nullptr, "feed item");
    });
    Tolerating([&] { (void)SocialEventItem::ParseItems(body, DELTA); });
    Tolerating([&] { (void)LogHistoryItem::ParseItems(body); });
    Tolerating([&] { (void)UserReactionItem::ParseItems(body, DELTA); });
    Tolerating([&] { (void)ResourceItem::ParseItems(body, DELTA); });
    Tolerating([&] { (void)ResourceItem::ParseReactions(body, DELTA); });
    Tolerating([&] { (void)SummaryReactionItem::ParseItems(body); });
    Tolerating([&] { (void)TimelineIntervalItem::ParseItems(body, DELTA); });
    Tolerating([&] { (void)CommentModel::ParseItems(body, DELTA); });
    Tolerating([&] { (void)BookmarkItem::ParseItems(body); });

    std::vector<engine::JSONNode> elements = body.IsArray() ? body.Children() : std::vector<engine::JSONNode>{body};
    for (const engine::JSONNode& element : elements) ReadEntry(element);
    return 0;
}
