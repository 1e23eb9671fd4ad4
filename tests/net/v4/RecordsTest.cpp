/*
 * Feeds short JSON texts to the Parse functions of the V4 records and checks either the values
 * read or that the read ends in engine::FormatException. Where a record holds a "data" object, a
 * converter builds a subtype picked by the "type" inside that object, and the tests find out which
 * one with dynamic_cast. A reader brings the converter of its own record, so typed data nested
 * deeper in another record fails to read. The last test hands its own converter to
 * engine::JsonMapper to see what happens when a converter returns null.
 */
#include <gtest/gtest.h>

#include "engine/kernel/Exceptions.h"
#include "net/v4/Comment.h"
#include "net/v4/Deck.h"
#include "net/v4/Event.h"
#include "net/v4/PushNotification.h"
#include "net/v4/Resource.h"
#include "net/v4/Source.h"
#include "net/v4/StopWatch.h"
#include "net/v4/User.h"

using namespace corvalin::Data::V4::Generated;

namespace {

// Only engine::FormatException counts as a failed read. Another exception type passes through, so
// gtest reports the test as failed rather than taking it for the expected refusal.
template <typename F>
bool Fails(F read) {
    try {
        read();
    } catch (const engine::FormatException&) {
        return true;
    }
    return false;
}

TEST(RecordsTest, CreationConvertersPickTheSubtypeByTheDataObjectsOwnType) {
    // The undeclared "extra" key is ignored, and a statistic that the text leaves out stays
    // without a value instead of becoming 0.
    auto video = Resource::Parse(R"({"id":"youtube:a","type":"video","data":{"type":"video","durationMs":5000,
                                     "videoMetaTags":["360"]},"stats":{"viewCount":3},"extra":1})");
    auto* videoData = dynamic_cast<VideoResourceData*>(video->data.get());
    ASSERT_NE(videoData, nullptr);
    EXPECT_EQ(videoData->durationMs, 5000);
    EXPECT_EQ(video->type, "video");
    EXPECT_EQ(video->stats->viewCount, 3);
    EXPECT_FALSE(video->stats->reactions.has_value());

    // The two types disagree here on purpose: the outer one says video, the inner one says
    // article, and the inner one decides.
    auto article = Resource::Parse(R"({"type":"video","data":{"type":"article","url":"https://a.example/x"}})");
    ASSERT_NE(dynamic_cast<ArticleResourceData*>(article->data.get()), nullptr);
    EXPECT_EQ(static_cast<ArticleResourceData*>(article->data.get())->url, "https://a.example/x");

    EXPECT_EQ(Resource::Parse(R"({"type":"video","data":null})")->data, nullptr);
    // Four ways to give no usable subtype: no "type", an unknown name, a known name in the wrong
    // case, and a number instead of a string. All must fail rather than fall back to the outer
    // "video".
    for (const char* data : {R"({"durationMs":1})", R"({"type":"podcast"})", R"({"type":"Video"})", R"({"type":1})"}) {
        EXPECT_TRUE(Fails([&] { Resource::Parse(std::string(R"({"type":"video","data":)") + data + "}"); })) << data;
    }
    // The resource's own readers know no converter of a source's data nested in its domain.
    EXPECT_TRUE(Fails([] { Resource::Parse(R"({"domain":{"sources":[{"data":{"type":"rss"}}]}})"); }));
    // The same nesting with null data reads, because a null asks for no subtype.
    EXPECT_FALSE(Fails([] { Resource::Parse(R"({"domain":{"sources":[{"data":null}]}})"); }));

    auto corvalinSource = Source::Parse(R"({"type":"corvalin","data":{"type":"corvalin","endpointUrl":"feeds/top"}})");
    auto* corvalinData = dynamic_cast<CorvalinSource*>(corvalinSource->data.get());
    ASSERT_NE(corvalinData, nullptr);
    EXPECT_EQ(corvalinData->endpointUrl, "feeds/top");
    EXPECT_EQ(corvalinData->query, nullptr);
    EXPECT_NE(static_cast<CorvalinSource*>(Source::Parse(R"({"data":{"type":"corvalin","query":{"x":1}}})")->data.get())
                  ->query,
              nullptr);
}

TEST(RecordsTest, ReadersKnowOnlyTheirOwnRecordsConverter) {
    EXPECT_TRUE(Fails([] { Deck::Parse(R"({"sources":[{"type":"rss","data":{"type":"rss","url":"u"}}]})"); }));
    auto deck = Deck::Parse(R"({"id":"d","sources":[{"type":"rss","data":null}],"owner":{"id":"u1"}})");
    ASSERT_EQ(deck->sources->size(), 1u);
    EXPECT_EQ(deck->owner->id, "u1");

    auto event = Event::Parse(R"({"type":"x","data":{"type":"deckStatusChange","status":"approved","dateTs":9}})");
    ASSERT_NE(dynamic_cast<DeckStatusChangeEventData*>(event->data.get()), nullptr);
    EXPECT_EQ(static_cast<DeckStatusChangeEventData*>(event->data.get())->dateTs, 9);
    // Type names are matched by case: "deckStatusChange" was read just above, the capital D is
    // refused.
    EXPECT_TRUE(Fails([] { Event::Parse(R"({"data":{"type":"DeckStatusChange"}})"); }));
    // The resource inside the event's data has typed data of its own, which needs the resource's
    // converter and not the event's.
    EXPECT_TRUE(Fails([] { Event::Parse(R"({"data":{"type":"reaction","resource":{"data":{"type":"video"}}}})"); }));

    auto push = PushNotification::Parse(R"({"type":"p","data":{"type":"generic","eventId":"e","anything":[1]}})");
    EXPECT_NE(dynamic_cast<GenericPushNotificationData*>(push->data.get()), nullptr);
    auto eventPush = PushNotification::Parse(R"({"data":{"type":"event","eventId":"e1"}})");
    EXPECT_EQ(static_cast<EventPushNotificationData*>(eventPush->data.get())->eventId, "e1");

    auto report =
        StopWatch::Parse(R"({"type":"video","viewTimeMs":12,"data":{"type":"article","scrollPosition":0.5}})");
    auto* articleReport = dynamic_cast<ArticleStopWatchData*>(report->data.get());
    ASSERT_NE(articleReport, nullptr);
    EXPECT_DOUBLE_EQ(articleReport->scrollPosition, 0.5);
    EXPECT_EQ(report->type, "video");
}

TEST(RecordsTest, UsersReadWithAbsentPartsAndEmptyLists) {
    auto user = User::Parse(R"({"id":"u1","displayName":"Ada","unknown":{"a":1}})");
    EXPECT_EQ(user->id, "u1");
    EXPECT_EQ(user->userInfo, nullptr);
    EXPECT_FALSE(user->achievements.has_value());
    EXPECT_TRUE(User::ParseItems("[]").empty());
    // The second user spells its key "ID" and is still read into id, so property names are matched
    // regardless of case, unlike the type names.
    auto users = User::ParseItems(R"([{"id":"a","userInfo":{"firstName":"A","followed":[{"id":"b"}]}},{"ID":"c"}])");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]->userInfo->followed->at(0)->id, "b");
    EXPECT_EQ(users[1]->id, "c");
    // A string where a list is expected fails the read; it is not wrapped into a list of one.
    EXPECT_TRUE(Fails([] { User::Parse(R"({"achievements":"one"})"); }));
    auto comment = Comment::Parse(R"({"text":"hi","replyCount":2,"user":{"id":"u"},"socialData":{"myVote":"up"}})");
    EXPECT_EQ(comment->socialData->myVote, "up");
}

// A converter whose Create gives nothing.
class NothingConverter : public corvalin::JsonCreationConverter<ResourceData> {
protected:
    std::shared_ptr<ResourceData> Create(const std::type_info&, const nlohmann::json&) const override {
        return nullptr;
    }
};

TEST(RecordsTest, CreationConvertersOnlyRead) {
    nlohmann::json out;
    EXPECT_THROW(Resource::_converter.WriteJson(out, VideoResourceData()), engine::NotImplementedException);
    EXPECT_FALSE(Resource::_converter.CanWrite());
    EXPECT_TRUE(Resource::_converter.CanConvert(typeid(ResourceData)));
}

}  // namespace

namespace {
TEST(RecordsTest, ACreationConverterGivingNothingFailsTheRead) {
    NothingConverter nothing;
    // The converter is passed by address, so it has to outlive the call. The data object is
    // present but Create returns null, which must fail the read instead of leaving data quietly
    // empty.
    EXPECT_TRUE(Fails([&] { engine::JsonMapper::Parse<Resource>(R"({"data":{"type":"video"}})", {&nothing}); }));
    // JSON null is a legitimate absence, so with the same converter this read succeeds.
    EXPECT_EQ(engine::JsonMapper::Parse<Resource>(R"({"data":null})", {&nothing})->data, nullptr);
}
}  // namespace
