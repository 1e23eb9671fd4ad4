/*
 * Describes activity events to the JSON mapper and supplies the table that turns an event's data
 * object into the right C++ type. A read follows Event's own keys until it reaches `data`; there
 * the converter looks up the object's "type" among the subtypes, the matching factory makes an
 * empty record, and that record's description says which keys fill it. A new kind of event data
 * therefore needs both a description and a table entry.
 */
#include "net/v4/Event.h"

#include "net/v4/Comment.h"
#include "net/v4/Deck.h"
#include "net/v4/Resource.h"
#include "net/v4/User.h"

namespace corvalin::Data::V4::Generated {
namespace {

// Makes an empty S and hands it over as its base, so that the factories share one signature and
// fit in one table. The conversion compiles only if S derives from EventData, and the shared
// pointer still destroys the object as an S.
template <typename S>
std::shared_ptr<EventData> Make() {
    return std::make_shared<S>();
}

}  // namespace

// ReaderConverters hands out this object's address, so it has static storage and outlives the
// readers that hold the pointer.
const Event::ConcreteJsonCreationConverter Event::_converter;

const std::vector<Event::ConcreteJsonCreationConverter::Subtype>& Event::ConcreteJsonCreationConverter::Subtypes()
    const {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. With {"type": "comment"} the lookup lands on Make<CommentEventData>; "Comment"
    // matches no entry.
    static const std::vector<Subtype> subtypes = {
        {"follower", &Make<FollowerEventData>},       {"friendship", &Make<FriendshipEventData>},
        {"reaction", &Make<ReactionEventData>},       {"resourceWatch", &Make<ResourceWatchEventData>},
        {"comment", &Make<CommentEventData>},         {"mention", &Make<MentionEventData>},
        {"achievement", &Make<AchievementEventData>}, {"deckStatusChange", &Make<DeckStatusChangeEventData>},
    };
    return subtypes;
}

void FollowerEventData::DescribeJson(engine::JsonProperties<FollowerEventData>& p) {
    p.Name("FollowerEventData")
        .Property("target", &FollowerEventData::target)
        .Property("isAccepted", &FollowerEventData::isAccepted);
}

void FriendshipEventData::DescribeJson(engine::JsonProperties<FriendshipEventData>& p) {
    p.Name("FriendshipEventData").Property("target", &FriendshipEventData::target);
}

void ReactionEventData::DescribeJson(engine::JsonProperties<ReactionEventData>& p) {
    p.Name("ReactionEventData").Property("resource", &ReactionEventData::resource);
}

void ResourceWatchEventData::DescribeJson(engine::JsonProperties<ResourceWatchEventData>& p) {
    p.Name("ResourceWatchEventData")
        .Property("resource", &ResourceWatchEventData::resource)
        .Property("watchCount", &ResourceWatchEventData::watchCount)
        .Property("topWatchers", &ResourceWatchEventData::topWatchers);
}

void CommentEventData::DescribeJson(engine::JsonProperties<CommentEventData>& p) {
    p.Name("CommentEventData")
        .Property("resource", &CommentEventData::resource)
        .Property("comment", &CommentEventData::comment);
}

// Same keys as CommentEventData, so only the data's "type" tells a mention from a comment.
void MentionEventData::DescribeJson(engine::JsonProperties<MentionEventData>& p) {
    p.Name("MentionEventData")
        .Property("resource", &MentionEventData::resource)
        .Property("comment", &MentionEventData::comment);
}

void AchievementEventData::DescribeJson(engine::JsonProperties<AchievementEventData>& p) {
    p.Name("AchievementEventData")
        .Property("name", &AchievementEventData::name)
        .Property("text", &AchievementEventData::text)
        .Property("title", &AchievementEventData::title);
}

void DeckStatusChangeEventData::DescribeJson(engine::JsonProperties<DeckStatusChangeEventData>& p) {
    p.Name("DeckStatusChangeEventData")
        .Property("deck", &DeckStatusChangeEventData::deck)
        .Property("status", &DeckStatusChangeEventData::status)
        .Property("reason", &DeckStatusChangeEventData::reason)
        .Property("dateTs", &DeckStatusChangeEventData::dateTs);
}

// `type` here is plain text kept for the caller; it has no part in choosing the subtype of `data`,
// and nothing compares the two.
void Event::DescribeJson(engine::JsonProperties<Event>& p) {
    p.Name("Event")
        .Property("id", &Event::id)
        .Property("type", &Event::type)
        .Property("creator", &Event::creator)
        .Property("createdTs", &Event::createdTs)
        .Property("data", &Event::data);
}

}  // namespace corvalin::Data::V4::Generated
