/*
 * Checks how a set of named fields writes a plain struct as JSON and overwrites an existing one
 * from it, and how parsed nodes are read. Reading is lenient per member, so an unusable value
 * leaves its field alone, while text that is not an object is refused as a whole with false.
 */
#include <gtest/gtest.h>

#include "engine/json/JSONNode.h"
#include "engine/json/JsonFieldSet.h"
#include "engine/kernel/Exceptions.h"

namespace {

struct Settings {
    float brightness = 0;
    // Starts away from zero, so a test can tell a kept value from one that was reset.
    float distance = 3;
    std::int32_t count = 0;
    std::string title;
    bool flag = false;
};

// The order of these calls is the order of members in the written text; reading goes by name.
engine::JsonFieldSet<Settings> Fields() {
    engine::JsonFieldSet<Settings> fields;
    fields.Field("_brightness", &Settings::brightness)
        .Field("_distance", &Settings::distance)
        .Field("_count", &Settings::count)
        .Field("_title", &Settings::title)
        .Field("_flag", &Settings::flag);
    return fields;
}

TEST(JsonFieldSetTest, WritesFieldsInOrderAndReadsThemBackByName) {
    Settings s{-0.25f, 3.0f, 7, "Night \"sky\"", true};
    std::string text = Fields().ToJson(s);
    EXPECT_EQ(text, R"({"_brightness":-0.25,"_distance":3.0,"_count":7,"_title":"Night \"sky\"","_flag":true})");

    Settings back;
    // Members arrive in another order along with an unknown one, and 7.9 loses its fraction to
    // become 7, so writing the result gives the first text again.
    ASSERT_TRUE(Fields().FromJsonOverwrite(R"({"_flag":true,"_title":"Night \"sky\"","_distance":3,"extra":1,)"
                                           R"("_brightness":-0.25,"_count":7.9})",
                                           back));
    EXPECT_EQ(Fields().ToJson(back), text);
}

TEST(JsonFieldSetTest, MissingOrMistypedMembersKeepTheirValueAndNonObjectsAreRefused) {
    Settings s;
    s.title = "kept";
    ASSERT_TRUE(Fields().FromJsonOverwrite(R"({"_title":5,"_distance":"far"})", s));
    EXPECT_EQ(s.title, "kept");
    EXPECT_EQ(s.distance, 3.0f);
    // Numbers the field cannot hold are refused the same way; those it can are taken.
    s.count = 7;
    // 1e300 and -1e39 lie beyond the float range of about 3.4e38, and 3e10 is above the int32
    // maximum of 2147483647.
    ASSERT_TRUE(Fields().FromJsonOverwrite(R"({"_distance":1e300,"_count":3e10,"_brightness":-1e39})", s));
    EXPECT_EQ(s.distance, 3.0f);
    EXPECT_EQ(s.count, 7);
    EXPECT_EQ(s.brightness, 0.0f);
    ASSERT_TRUE(Fields().FromJsonOverwrite(R"({"_distance":3.4e38,"_count":-2147483648})", s));
    EXPECT_EQ(s.distance, 3.4e38f);
    // Written as a subtraction because 2147483648 does not fit in an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(s.count, -2147483647 - 1);
    for (const char* bad : {"", "[1]", "not json", "\"text\""}) EXPECT_FALSE(Fields().FromJsonOverwrite(bad, s)) << bad;
}

TEST(JSONNodeTest, MissingNodesChainAndNumbersReadInvariant) {
    auto node = engine::JSONNode::Parse(R"({"a":{"b":[1,2.5,"x"]},"n":1e21})");
    // The array has three elements, so index 7 is already missing, and looking up "z" on a missing
    // node yields another missing node instead of throwing.
    EXPECT_TRUE(node["a"]["b"][7]["z"].IsMissing());
    EXPECT_EQ(node["a"]["b"][1].Value(), "2.5");
    EXPECT_EQ(node["a"]["b"][0].Value(), "1");
    EXPECT_EQ(node["n"].Value(), "1e+21");
    EXPECT_EQ(node["a"].ToString(), R"({"b":[1,2.5,"x"]})");
    EXPECT_THROW(engine::JSONNode::Parse("{oops"), engine::FormatException);
    EXPECT_FALSE(engine::JSONNode::TryParse("{oops"));
}

}  // namespace
