#include <gtest/gtest.h>

#include "engine/json/JSONNode.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Exceptions.h"
#include "social/comments/CommentModel.h"
#include "social/profile/ProfileItem.h"

using namespace corvalin;

namespace {

class CommentModelTest : public ::testing::Test {
protected:
    static constexpr std::int64_t NOW = 1'800'000'000'000;
    void SetUp() override { engine::Clock::SetSource([] { return NOW; }); }
    void TearDown() override { engine::Clock::SetSource(nullptr); }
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
    EXPECT_EQ(comment->Payload->size(), 3u);
}

TEST_F(CommentModelTest, MissingOrMistypedKeysFallBackInsteadOfFailing) {
    for (const char* text : {R"({"payload":null})", R"({"payload":"hello","created_ts":0})",
                             R"({"payload":{"message":5},"user":"u","created_ts":"1700000000"})", "7"}) {
        auto comment = Parse(text);
        EXPECT_EQ(comment->message, "") << text;
        EXPECT_EQ(comment->emotion, "") << text;
        EXPECT_EQ(comment->created, NOW) << text;
        EXPECT_EQ(comment->profileItem->uid, "") << text;
        ASSERT_NE(comment->Payload, nullptr);
        EXPECT_EQ(comment->Payload->size(), 0u + (std::string(text).find("message") != std::string::npos)) << text;
    }
}

TEST_F(CommentModelTest, ListsKeepTheirOrderAndMustBeArrays) {
    auto list = CommentModel::ParseItems(
        engine::JSONNode::Parse(R"([{"payload":{"message":"a"}},{"payload":{"message":"b"}},3])"), 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->message, "a");
    EXPECT_EQ(list[1]->message, "b");
    EXPECT_TRUE(CommentModel::ParseItems(engine::JSONNode::Parse("[]"), 0).empty());
    EXPECT_THROW(CommentModel::ParseItems(engine::JSONNode::Parse(R"({"items":[]})"), 0), engine::FormatException);
}

}  // namespace
