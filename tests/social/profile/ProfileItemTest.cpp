#include <gtest/gtest.h>

#include "social/profile/ProfileItem.h"

using corvalin::ProfileItem;

namespace {

TEST(ProfileItemTest, ParseReadsOnlyStringMembersAndParseItemsKeepsTheOrder) {
    auto items = ProfileItem::ParseItems(engine::JSONNode::Parse(R"([
        {"_id":"u1","email":"a@example.test","username":"ann","firstName":"Ann","lastName":"Lee","description":"x"},
        {"_id":7,"username":null,"firstName":["A"]},
        "not an object"
    ])"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->uid, "u1");
    EXPECT_EQ(items[0]->email, "a@example.test");
    EXPECT_EQ(items[0]->userName, "ann");
    EXPECT_EQ(items[0]->firstName, "Ann");
    EXPECT_EQ(items[0]->lastName, "Lee");
    EXPECT_EQ(items[0]->description, "") << "never read";
    EXPECT_FALSE(items[0]->isOwnProfile);
    EXPECT_EQ(items[1]->uid, "");
    EXPECT_EQ(items[1]->userName, "");
    EXPECT_EQ(items[1]->firstName, "");
    EXPECT_EQ(items[2]->uid, "");
    EXPECT_TRUE(ProfileItem::ParseItems(engine::JSONNode::Parse("[]")).empty());
    EXPECT_TRUE(ProfileItem::ParseItems(engine::JSONNode::Parse("{}")).empty());
}

TEST(ProfileItemTest, ItemsAreEqualByUidAlone) {
    auto a = ProfileItem::Parse(engine::JSONNode::Parse(R"({"_id":"u1","username":"a"})"));
    auto b = ProfileItem::Parse(engine::JSONNode::Parse(R"({"_id":"u1","username":"b"})"));
    auto c = ProfileItem::Parse(engine::JSONNode::Parse(R"({"_id":"u2"})"));
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_FALSE(a->Equals(c.get()));
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_TRUE(a->Equals(a.get()));
}

}  // namespace
