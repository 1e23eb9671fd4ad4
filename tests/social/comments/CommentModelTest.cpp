/*
 * Covers how comments are read from JSON and how their age is put into words, without a scene or a
 * server. The clock is fixed for each test, because it supplies both the creation time of a
 * comment that has no usable one and the moment ages are measured from. Parse feeds text through
 * the JSON reader into the model, along with the offset that corrects for the server's clock.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/json/JSONNode.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Exceptions.h"
#include "net/request/Responce.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"

using namespace corvalin;

namespace {

class CommentModelTest : public ::testing::Test {
protected:
    static constexpr std::int64_t NOW = 1'800'000'000'000;
    void SetUp() override { engine::Clock::SetSource([] { return NOW; }); }
    void TearDown() override { engine::Clock::SetSource(nullptr); }
    // The offset is in milliseconds and is added to the creation time, which the JSON gives in
    // seconds.
    static std::shared_ptr<CommentModel> Parse(const char* text, std::int64_t delta = 0) {
        return CommentModel::Parse(engine::JSONNode::Parse(text), delta);
    }
};

TEST_F(CommentModelTest, ReadsAuthorMessageReactionTimeAndPayload) {
    auto comment = Parse(R"({"user":{"_id":"u1","username":"viewer1"},"created_ts":1700000000,
                             "payload":{"message":"Nice","emoji":"love","position":1200}})",
                         -250);
    EXPECT_EQ(comment->profileItem->uid, "u1");
    EXPECT_EQ(comment->profileItem->userName, "viewer1");
    EXPECT_EQ(comment->message, "Nice");
    EXPECT_EQ(comment->emotion, "love");
    EXPECT_EQ(comment->created, 1'700'000'000'000 - 250);
    ASSERT_NE(comment->Payload, nullptr);
    // The payload keeps all its keys, including "position", which the checks above don't find in a
    // field of its own.
    EXPECT_EQ(comment->Payload->size(), 3u);
}

TEST_F(CommentModelTest, MissingOrMistypedKeysFallBackInsteadOfFailing) {
    // In turn: a null payload, a payload that is text with a zero time, wrong types for message,
    // user and time, and a bare number instead of an object. A zero time and a time given as text
    // both count as missing and become NOW.
    for (const char* text : {R"({"payload":null})", R"({"payload":"hello","created_ts":0})",
                             R"({"payload":{"message":5},"user":"u","created_ts":"1700000000"})", "7"}) {
        auto comment = Parse(text);
        EXPECT_EQ(comment->message, "") << text;
        EXPECT_EQ(comment->emotion, "") << text;
        EXPECT_EQ(comment->created, NOW) << text;
        EXPECT_EQ(comment->profileItem->uid, "") << text;
        ASSERT_NE(comment->Payload, nullptr);
        // The comparison adds 1 for the one text that contains "message". Its payload is a real
        // object and keeps the entry, although the number 5 is not taken as the message. The other
        // three get an empty payload, never a null one.
        EXPECT_EQ(comment->Payload->size(), 0u + (std::string(text).find("message") != std::string::npos)) << text;
    }
}

TEST_F(CommentModelTest, ListsKeepTheirOrderAndMustBeArrays) {
    // The bare 3 at the end still yields a comment, so positions in the list match positions in
    // the array.
    auto list = CommentModel::ParseItems(
        engine::JSONNode::Parse(R"([{"payload":{"message":"a"}},{"payload":{"message":"b"}},3])"), 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->message, "a");
    EXPECT_EQ(list[1]->message, "b");
    EXPECT_TRUE(CommentModel::ParseItems(engine::JSONNode::Parse("[]"), 0).empty());
    // An object that wraps the array is refused, not unwrapped.
    EXPECT_THROW(CommentModel::ParseItems(engine::JSONNode::Parse(R"({"items":[]})"), 0), engine::FormatException);
}

TEST_F(CommentModelTest, TheAgeReadsByItsFirstNonZeroPart) {
    // The largest non-zero unit is shown and the rest is dropped: 90 s gives "1 minutes ago", with
    // no singular form. Below one second the text turns into a clock-like span with seven
    // decimals, so 250 ms ends in .2500000. Zero has no decimals, and a time in the future reads
    // as zero.
    struct Case {
        std::int64_t ageMillis;
        const char* text;
    } cases[] = {
        {90'000, "1 minutes ago"},
        {25LL * 3600'000, "1 days ago"},
        {59 * 60'000 + 59'000, "59 minutes ago"},
        {3 * 3600'000 + 5 * 60'000, "3 hours ago"},
        {1'000, "1 seconds ago"},
        {250, "00:00:00.2500000"},
        {7, "00:00:00.0070000"},
        {0, "00:00:00"},
        {-5'000, "00:00:00"},
    };
    for (const Case& c : cases) {
        CommentModel comment;
        comment.created = NOW - c.ageMillis;
        EXPECT_EQ(comment.getTimeText(), c.text) << c.ageMillis;
    }
    CommentModel ancient;  // a hostile date far before the epoch
    // The plain difference between NOW and this value does not fit into 64 bits, yet the age still
    // has to come out in days.
    ancient.created = std::numeric_limits<std::int64_t>::min();
    EXPECT_TRUE(ancient.getTimeText().ends_with(" days ago"));
}

TEST_F(CommentModelTest, AServerClockAheadIsTakenOffTheCommentTime) {
    // The server's clock runs 60 s ahead: a comment it stamps "now" is under a second old here.
    const std::int64_t serverNow = NOW + 60'000;
    Responce reply(engine::JSONNode::Parse("[]"), "[]", 200, "",
                   Responce::HeaderMap{{"X-Server-Time", std::to_string(serverNow)}});
    // The offset is local time minus server time, here -60'000. NOW is a whole number of seconds,
    // so dividing by 1000 loses nothing and the corrected time is exactly NOW.
    auto comment = Parse(("{\"created_ts\":" + std::to_string(serverNow / 1000) + "}").c_str(), reply.GetDelta());
    EXPECT_EQ(comment->created, NOW);
    EXPECT_EQ(comment->getTimeText(), "00:00:00");
}

}  // namespace
