/*
 * Pins down how user items are read from JSON and how they compare. Parsing is lenient: a member
 * of the wrong type leaves its field empty and a bad array element still yields an item, so
 * positions in the list are kept. Equality and hash rest on the uid alone, while object equality
 * also asks for the same run-time type. Together these mean that items whose ids could not be read
 * count as equal to each other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "social/profile/ProfileItem.h"

using corvalin::ProfileItem;

namespace {

TEST(ProfileItemTest, ParseReadsOnlyStringMembersAndParseItemsKeepsTheOrder) {
    // The three elements stand for a complete object, one whose members have the wrong types
    // (number, null, array), and a value that is no object at all.
    auto items = ProfileItem::ParseItems(engine::JSONNode::Parse(R"([
        {"_id":"u1","email":"a@example.test","username":"ann","firstName":"Ann","lastName":"Lee","description":"x"},
        {"_id":7,"username":null,"firstName":["A"]},
        "not an object"
    ])"));
    // Nothing is skipped: even the bare string produces an item with an empty uid, so index 2 in
    // the input is index 2 in the result.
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
    // An object in place of the array gives an empty list and no exception.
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

// A kind of user item that the rooms derive; never equal to a plain item as an object.
class MemberItem : public ProfileItem {};

TEST(ProfileItemTest, EqualityAndHashFollowTheUidAndObjectEqualityAlsoTheRunTimeType) {
    // The ids 17 and 18 are numbers, so both uids stay empty. The two items are therefore equal,
    // although their ids and names differ in the JSON.
    auto numeric1 = ProfileItem::Parse(engine::JSONNode::Parse(R"({"_id":17,"username":"a"})"));
    auto numeric2 = ProfileItem::Parse(engine::JSONNode::Parse(R"({"_id":18,"username":"b"})"));
    auto plain = ProfileItem::Parse(engine::JSONNode::Parse(R"({"_id":"u1"})"));
    auto member = std::make_shared<MemberItem>();
    member->uid = "u1";
    struct Case {
        const char* what;
        // Borrowed pointers: the shared pointers above own the items and outlive the table.
        const ProfileItem* a;
        const ProfileItem* b;
        bool equals, objectEquals;
    };
    const Case cases[] = {
        {"two items without uid", numeric1.get(), numeric2.get(), true, true},
        {"the same, the other way", numeric2.get(), numeric1.get(), true, true},
        {"item and subclass item of one uid", plain.get(), member.get(), true, false},
        {"subclass item and item", member.get(), plain.get(), true, false},
        {"another uid", plain.get(), numeric1.get(), false, false},
        {"null", plain.get(), nullptr, false, false},
        {"itself", member.get(), member.get(), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->Equals(c.b), c.equals) << c.what;
        EXPECT_EQ(c.a->ObjectEquals(c.b), c.objectEquals) << c.what;
        // The operator takes references, so the row with a null second item can be tried only
        // through the two pointer methods.
        if (c.b) {
            EXPECT_EQ(*c.a == *c.b, c.objectEquals) << c.what;
        }
    }
    // An item without a uid hashes to 0, a fixed value chosen apart from the string hash used for
    // u1 below.
    EXPECT_EQ(numeric1->GetHashCode(), 0u);
    // The hashes match although object equality says no. That is allowed, since equal hashes do
    // not imply equal objects; it is the reverse that must hold.
    EXPECT_EQ(plain->GetHashCode(), member->GetHashCode());
    EXPECT_EQ(plain->GetHashCode(), std::hash<std::string>{}("u1"));
    // The size constants are indexes into the name table, so reordering one without the other
    // breaks these checks.
    EXPECT_STREQ(ProfileItem::SIZE_NAMES[ProfileItem::SIZE_SMALL], "small");
    EXPECT_STREQ(ProfileItem::SIZE_NAMES[ProfileItem::SIZE_NORMAL], "normal");
    EXPECT_STREQ(ProfileItem::SIZE_NAMES[ProfileItem::SIZE_LARGE], "large");
}

}  // namespace
