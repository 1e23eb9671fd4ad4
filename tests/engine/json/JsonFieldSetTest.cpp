#include <gtest/gtest.h>

#include "engine/json/JSONNode.h"
#include "engine/json/JsonFieldSet.h"
#include "engine/kernel/Exceptions.h"

namespace {

struct Settings {
    float brightness = 0;
    float distance = 3;
    std::int32_t count = 0;
    std::string title;
    bool flag = false;
};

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
    ASSERT_TRUE(Fields().FromJsonOverwrite(R"({"_distance":1e300,"_count":3e10,"_brightness":-1e39})", s));
    EXPECT_EQ(s.distance, 3.0f);
    EXPECT_EQ(s.count, 7);
    EXPECT_EQ(s.brightness, 0.0f);
    ASSERT_TRUE(Fields().FromJsonOverwrite(R"({"_distance":3.4e38,"_count":-2147483648})", s));
    EXPECT_EQ(s.distance, 3.4e38f);
    EXPECT_EQ(s.count, -2147483647 - 1);
    for (const char* bad : {"", "[1]", "not json", "\"text\""}) EXPECT_FALSE(Fields().FromJsonOverwrite(bad, s)) << bad;
}

TEST(JSONNodeTest, MissingNodesChainAndNumbersReadInvariant) {
    auto node = engine::JSONNode::Parse(R"({"a":{"b":[1,2.5,"x"]},"n":1e21})");
    EXPECT_TRUE(node["a"]["b"][7]["z"].IsMissing());
    EXPECT_EQ(node["a"]["b"][1].Value(), "2.5");
    EXPECT_EQ(node["a"]["b"][0].Value(), "1");
    EXPECT_EQ(node["n"].Value(), "1e+21");
    EXPECT_EQ(node["a"].ToString(), R"({"b":[1,2.5,"x"]})");
    EXPECT_THROW(engine::JSONNode::Parse("{oops"), engine::FormatException);
    EXPECT_FALSE(engine::JSONNode::TryParse("{oops"));
}

struct Numbers {
    std::int32_t small = 1;
    std::int64_t large = 1;
    float single = 1;
    double wide = 1;
};

TEST(JsonFieldSetTest, NumbersOutsideTheFieldsTypeOrNotFiniteAreRefused) {
    engine::JsonFieldSet<Numbers> fields;
    fields.Field("i", &Numbers::small).Field("l", &Numbers::large).Field("f", &Numbers::single).Field("d", &Numbers::wide);
    struct Case {
        const char* text;
        Numbers expected;
    } cases[] = {
        {R"({"i":2147483647,"l":9223372036854775807,"f":3.4e38,"d":1e308})",
         {2147483647, 9223372036854775807LL, 3.4e38f, 1e308}},
        {R"({"i":-2147483648,"l":-9223372036854775808,"f":-2.5,"d":-0.0})",
         {-2147483647 - 1, -9223372036854775807LL - 1, -2.5f, -0.0}},
        {R"({"i":-7.9,"l":1e18,"f":0,"d":2})", {-7, 1000000000000000000LL, 0.0f, 2.0}},
        // Out of range (or no number): every field keeps its value. (The parser itself refuses a
        // number that overflows a double, such as 1e400.)
        {R"({"i":2147483648,"l":9223372036854775808,"f":3.5e38,"d":null})", {}},
        {R"({"i":-2147483649,"l":-9.3e18,"f":-1e39,"d":"1"})", {}},
        {R"({"i":3e9,"l":1e19,"f":1e300,"d":[]})", {}},
    };
    for (const auto& c : cases) {
        Numbers read;
        ASSERT_TRUE(fields.FromJsonOverwrite(c.text, read)) << c.text;
        EXPECT_EQ(read.small, c.expected.small) << c.text;
        EXPECT_EQ(read.large, c.expected.large) << c.text;
        EXPECT_EQ(read.single, c.expected.single) << c.text;
        EXPECT_EQ(read.wide, c.expected.wide) << c.text;
    }
}

TEST(JSONNodeTest, NothingButWhiteSpaceMayFollowTheValue) {
    using namespace std::string_literals;
    for (std::string bad : {"5\0"s, "5\0garbage"s, "{\"a\":1}\0{}"s, "\"a\0b\""s, "[1] [2]"s, "{} x"s, "\0"s}) {
        EXPECT_FALSE(engine::JSONNode::TryParse(bad)) << bad;
        EXPECT_THROW(engine::JSONNode::Parse(bad), engine::FormatException) << bad;
        Settings untouched;
        EXPECT_FALSE(Fields().FromJsonOverwrite(bad, untouched));
    }
    for (std::string good : {" 5 \n"s, "{}\t\r\n"s, "\"\\u0000\""s}) {
        EXPECT_TRUE(engine::JSONNode::TryParse(good)) << good;
    }
    try {
        engine::JSONNode::Parse("7\0"s);
        FAIL();
    } catch (const engine::FormatException& error) {
        EXPECT_STREQ(error.what(), "Invalid JSON: NUL byte at offset 1");
    }
}

TEST(JSONNodeTest, NestingDeeperThanTheLimitIsAParseError) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    ASSERT_EQ(engine::JSONNode::maxDepth(), 512);
    EXPECT_TRUE(engine::JSONNode::TryParse(nested(512)));
    try {
        engine::JSONNode::Parse(nested(513));
        FAIL();
    } catch (const engine::FormatException& error) {
        EXPECT_STREQ(error.what(), "Invalid JSON: nesting deeper than 512 levels at offset 512");
    }
    // A tree from the limit's edge writes back without trouble; a huge one is refused before parsing.
    EXPECT_EQ(engine::JSONNode::Parse(nested(512)).ToString(), nested(512));
    EXPECT_FALSE(engine::JSONNode::TryParse(nested(1000000)));

    engine::JSONNode::SetMaxDepth(2);
    EXPECT_TRUE(engine::JSONNode::TryParse(R"({"a":[1],"b":"[[[[{{{{\"]]"})"));
    EXPECT_FALSE(engine::JSONNode::TryParse(R"({"a":[{}]})"));
    Settings s;
    EXPECT_FALSE(Fields().FromJsonOverwrite(R"({"_title":"x","deep":[[1]]})", s));
    EXPECT_EQ(s.title, "");
    engine::JSONNode::SetMaxDepth(512);
}

}  // namespace
