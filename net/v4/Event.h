// Activity events of the fourth API generation. Event's readers know one creation converter, for
// its `data`: the data object's own "type" picks one of the eight subtypes (exact letter case).
// Resources and decks inside event data must carry no data objects of their own: this read knows
// no converter for them. The app reads no events; the records describe the generation's documents.
// Any thread: plain values.
#pragma once

#include "core/util/JsonCreationConverter.h"
#include "net/v4/RecordTypes.h"

namespace corvalin::Data::V4::Generated {

struct Comment;
struct Deck;
struct Resource;
struct User;

struct EventData : engine::JsonPolymorphic {
    static void DescribeJson(engine::JsonProperties<EventData>& p) { p.Name("EventData"); }
};

struct FollowerEventData : engine::JsonSubtype<FollowerEventData, EventData>, engine::JsonReadable<FollowerEventData> {
    std::shared_ptr<User> target;
    bool isAccepted = false;
    static void DescribeJson(engine::JsonProperties<FollowerEventData>& p);
};

struct FriendshipEventData : engine::JsonSubtype<FriendshipEventData, EventData>,
                             engine::JsonReadable<FriendshipEventData> {
    std::shared_ptr<User> target;
    static void DescribeJson(engine::JsonProperties<FriendshipEventData>& p);
};

struct ReactionEventData : engine::JsonSubtype<ReactionEventData, EventData>, engine::JsonReadable<ReactionEventData> {
    std::shared_ptr<Resource> resource;
    static void DescribeJson(engine::JsonProperties<ReactionEventData>& p);
};

struct ResourceWatchEventData : engine::JsonSubtype<ResourceWatchEventData, EventData>,
                                engine::JsonReadable<ResourceWatchEventData> {
    std::shared_ptr<Resource> resource;
    std::int32_t watchCount = 0;
    RecordArray<User> topWatchers;
    static void DescribeJson(engine::JsonProperties<ResourceWatchEventData>& p);
};

struct CommentEventData : engine::JsonSubtype<CommentEventData, EventData>, engine::JsonReadable<CommentEventData> {
    std::shared_ptr<Resource> resource;
    std::shared_ptr<Comment> comment;
    static void DescribeJson(engine::JsonProperties<CommentEventData>& p);
};

struct MentionEventData : engine::JsonSubtype<MentionEventData, EventData>, engine::JsonReadable<MentionEventData> {
    std::shared_ptr<Resource> resource;
    std::shared_ptr<Comment> comment;
    static void DescribeJson(engine::JsonProperties<MentionEventData>& p);
};

struct AchievementEventData : engine::JsonSubtype<AchievementEventData, EventData>,
                              engine::JsonReadable<AchievementEventData> {
    Text name;
    Text text;
    Text title;
    static void DescribeJson(engine::JsonProperties<AchievementEventData>& p);
};

struct DeckStatusChangeEventData : engine::JsonSubtype<DeckStatusChangeEventData, EventData>,
                                   engine::JsonReadable<DeckStatusChangeEventData> {
    std::shared_ptr<Deck> deck;
    Text status;
    Text reason;
    std::int64_t dateTs = 0;
    static void DescribeJson(engine::JsonProperties<DeckStatusChangeEventData>& p);
};

struct Event : engine::JsonReadable<Event> {
    Text id;
    Text type;
    std::shared_ptr<User> creator;
    std::int64_t createdTs = 0;
    std::shared_ptr<EventData> data;

    class ConcreteJsonCreationConverter : public TypeKeyedCreationConverter<EventData> {
    protected:
        const std::vector<Subtype>& Subtypes() const override;
    };
    static const ConcreteJsonCreationConverter _converter;

    static std::vector<const engine::JsonConverter*> ReaderConverters() { return {&_converter}; }
    static void DescribeJson(engine::JsonProperties<Event>& p);
};

}  // namespace corvalin::Data::V4::Generated
