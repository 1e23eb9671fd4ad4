/*
 * Pins how loosely typed JSON is read, and the helpers for video tags, tables, addresses and
 * e-mail texts. One shared sample object feeds both families of accessors: the Opt ones fall back
 * to the caller's default when the kind does not fit, while the Get ones convert between kinds.
 * The table tests go both ways, from a Table to JSON text and back, and show that the two
 * directions are not exact inverses. Most cases sit at a limit or on an odd input, because callers
 * depend on those results.
 */
#include <gtest/gtest.h>

#include "core/util/JSONNodeExtensions.h"
#include "core/util/Tools.h"

using corvalin::JSONNodeExtensions;
using corvalin::SphericalType;
using corvalin::StereoVideoType;
using corvalin::Table;
using corvalin::Tools;
using engine::JSONNode;

namespace {

// The keys cover the kinds and their awkward forms: a number as text, one with blanks around it,
// one beyond 32 bits, and "false" in mixed case.
const JSONNode SAMPLE = JSONNode::Parse(R"({
  "text": "hello", "empty": "", "five": "5", "spaced": " 2.5 ", "num": 2.9, "neg": -2.9, "big": 1e12,
  "t": true, "f": false, "nul": null, "arr": ["a", "", 3, "b"], "obj": {"k": 1}, "word": "yes", "FALSE": "FaLsE"
})");

TEST(JSONNodeExtensionsTest, OptAccessorsGiveTheDefaultForMissingAndMistypedValues) {
    EXPECT_EQ(JSONNodeExtensions::OptString(SAMPLE, "text", "d"), "hello");
    // An empty text counts as absent here, and a number is not turned into text.
    for (const char* key : {"empty", "num", "nul", "missing", "arr"}) {
        EXPECT_EQ(JSONNodeExtensions::OptString(SAMPLE, key, "d"), "d") << key;
    }
    // The text "5" is not read as a number, so the default 7 comes back. Real numbers lose their
    // fraction towards zero: 2.9 gives 2 and -2.9 gives -2, not -3.
    EXPECT_EQ(JSONNodeExtensions::OptInt(SAMPLE, "five", 7), 7);
    EXPECT_EQ(JSONNodeExtensions::OptInt(SAMPLE, "num", 7), 2);
    EXPECT_EQ(JSONNodeExtensions::OptInt(SAMPLE, "neg", 7), -2);
    EXPECT_EQ(JSONNodeExtensions::OptLong(SAMPLE, "big", 7), 1000000000000LL);
    EXPECT_EQ(JSONNodeExtensions::OptBool(SAMPLE, "t", false), true);
    EXPECT_EQ(JSONNodeExtensions::OptBool(SAMPLE, "word", false), false);
    EXPECT_TRUE(JSONNodeExtensions::OptArray(SAMPLE, "arr"));
    // A value of the wrong kind gives null, which the caller has to check for.
    EXPECT_FALSE(JSONNodeExtensions::OptArray(SAMPLE, "obj"));
}

TEST(JSONNodeExtensionsTest, GetAccessorsConvertAcrossKinds) {
    struct Case {
        const char* key;
        std::string text;
        int number;
        float real;
        bool flag;
    };
    // Numeric text is parsed with its blanks ignored, so " 2.5 " gives 2 and 2.5, but true gives
    // the number 0. As a flag, a text is true unless it is empty or spells "false" in whatever
    // case. A null node reads as the text "null", whereas a missing one reads as empty.
    const Case cases[] = {
        {"text", "hello", 0, 0.0f, true},   {"five", "5", 5, 5.0f, true},    {"spaced", " 2.5 ", 2, 2.5f, true},
        {"num", "2.9", 2, 2.9f, true},       {"t", "true", 0, 0.0f, true},     {"f", "false", 0, 0.0f, false},
        {"nul", "null", 0, 0.0f, false},     {"missing", "", 0, 0.0f, false},  {"arr", "", 0, 0.0f, false},
        {"obj", "", 0, 0.0f, false},         {"FALSE", "FaLsE", 0, 0.0f, false}, {"empty", "", 0, 0.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSONNodeExtensions::GetString(SAMPLE, c.key), c.text) << c.key;
        EXPECT_EQ(JSONNodeExtensions::GetInt(SAMPLE, c.key), c.number) << c.key;
        EXPECT_FLOAT_EQ(JSONNodeExtensions::GetFloat(SAMPLE, c.key), c.real) << c.key;
        EXPECT_EQ(JSONNodeExtensions::GetBool(SAMPLE, c.key), c.flag) << c.key;
    }
    // A missing key gives an empty container that can be used at once, but a value of another kind
    // gives null. The same holds for objects below.
    EXPECT_EQ(JSONNodeExtensions::GetJSONArray(SAMPLE, "missing")->Count(), 0u);
    EXPECT_FALSE(JSONNodeExtensions::GetJSONArray(SAMPLE, "obj"));
    EXPECT_TRUE(JSONNodeExtensions::GetJSONObject(SAMPLE, "missing")->IsObject());
    EXPECT_FALSE(JSONNodeExtensions::GetJSONObject(SAMPLE, "arr"));
    EXPECT_TRUE(JSONNodeExtensions::GetLastNode(JSONNode::NewArray()).IsMissing());
    // Of "a", "", 3 and "b", the empty text and the number are left out. A null node gives a null
    // pointer, not an empty list.
    EXPECT_EQ(*JSONNodeExtensions::ToStringArray(SAMPLE["arr"]), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(JSONNodeExtensions::ToStringArray(SAMPLE["nul"]));
}

TEST(JSONNodeExtensionsTest, QualityLabelsAtTheirBoundaries) {
    // The heights come in pairs around a limit, so a limit moved by one fails: 649 is still 576p
    // and 650 is already 720p.
    const std::pair<int, const char*> cases[] = {{399, "360p"},  {400, "480p"},   {649, "576p"},   {650, "720p"},
                                                 {999, "900p"},  {1000, "1080p"}, {1799, "1440p"}, {1800, "2160p"}};
    for (const auto& [height, label] : cases) EXPECT_EQ(JSONNodeExtensions::GetQualityStr(height), label) << height;
}

TEST(ToolsTest, VideoTypeFromMetaTagsAndBack) {
    struct Case {
        std::vector<std::string> tags;
        StereoVideoType stereo;
        bool panoramic;
        SphericalType spherical;
    };
    // A tag of 180 or 270 sets the panoramic flag, and 360 leaves it false; given both 360 and
    // 180, the 180 wins. "x270y" shows that the number is found inside a longer tag. With
    // horizontal3d listed before vertical3d, the result is horizontal.
    const Case cases[] = {
        {{"180", "vertical3d"}, StereoVideoType::VerticalStereo, true, SphericalType::ST180},
        {{"vertical3d", "360"}, StereoVideoType::VerticalStereo, false, SphericalType::ST360},
        {{"360", "180"}, StereoVideoType::Mono, true, SphericalType::ST180},
        {{}, StereoVideoType::Mono, false, SphericalType::ST360},
        {{"x270y", "horizontal3d", "vertical3d"}, StereoVideoType::HorizontalStereo, true, SphericalType::ST270},
    };
    for (const auto& c : cases) {
        // Both start values differ from the result for an empty tag list, which proves that the
        // function writes its outputs even when no tag matches.
        bool panoramic = true;
        SphericalType spherical = SphericalType::ST270;
        EXPECT_EQ(Tools::GetVideoType(c.tags, panoramic, spherical), c.stereo);
        EXPECT_EQ(panoramic, c.panoramic);
        EXPECT_EQ(spherical, c.spherical);
    }
    // The spherical tag comes first. With the flag off and a mono picture the list is empty, even
    // though ST180 is passed.
    EXPECT_EQ(Tools::GetMetaTags(true, StereoVideoType::HorizontalStereo, SphericalType::ST270),
              (std::vector<std::string>{"270", "horizontal3d"}));
    EXPECT_TRUE(Tools::GetMetaTags(false, StereoVideoType::Mono, SphericalType::ST180).empty());
}

TEST(ToolsTest, CommaTextsBecomeArraysWhileVerbatimTextStaysOneString) {
    Table table;
    // Splits into four entries: the blank before "title" is trimmed and the two empty ones at the
    // end are kept.
    table["fields"] = std::string("id, title,,");
    table["name"] = std::string("plain");
    // The wrapper type keeps the commas from splitting the text, so it is written as one escaped
    // string.
    table["payload"] = corvalin::VerbatimText{R"({"a":1,"b":2})"};
    table["count"] = std::int64_t{5000000000LL};
    table["ids"] = std::vector<std::int32_t>{1, 2};
    // Elements of a list are not split again, so "a,b" stays whole.
    table["tags"] = std::vector<std::string>{"a,b"};
    // An entry without a value is left out of the output.
    table["absent"] = std::monostate{};
    auto nested = std::make_shared<Table>();
    (*nested)["k"] = true;
    table["nested"] = nested;
    // The keys appear in sorted order, not in the order they were set, so the text can be compared
    // exactly.
    EXPECT_EQ(Tools::SerializeToJson(table),
              R"({"count":5000000000,"fields":["id","title","",""],"ids":[1,2],"name":"plain",)"
              R"("nested":{"k":true},"payload":"{\"a\":1,\"b\":2}","tags":["a,b"]})");
    EXPECT_FALSE(Tools::ToJsonObject(nullptr));
}

TEST(ToolsTest, FromJsonTakesTheArrayKindFromTheFirstElement) {
    JSONNode object = JSONNode::Parse(
        R"({"ints":[1,2.5],"longs":[5000000000,1],"reals":[1.5,2],"texts":["a"],"flag":true,"n":null,)"
        R"("num":3,"obj":{"x":"y"},"skip":"me","empty":[]})");
    std::vector<std::string> exclude{"skip"};
    Table table = Tools::FromJson(object, &exclude);
    // The first element, 1, makes this a list of 32-bit integers, so 2.5 is cut to 2. In the next
    // list 5000000000 does not fit 32 bits, which makes it 64-bit throughout, including the 1.
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(table.values["ints"]), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(std::get<std::vector<std::int64_t>>(table.values["longs"]),
              (std::vector<std::int64_t>{5000000000LL, 1}));
    EXPECT_EQ(std::get<std::vector<double>>(table.values["reals"]), (std::vector<double>{1.5, 2}));
    // Texts inside an array keep their JSON quotes, unlike a text stored directly under a key, as
    // "x" below shows.
    EXPECT_EQ(std::get<std::vector<std::string>>(table.values["texts"]), (std::vector<std::string>{"\"a\""}));
    EXPECT_TRUE(std::get<std::vector<std::string>>(table.values["empty"]).empty());
    // A single number becomes a double even when it is whole.
    EXPECT_EQ(std::get<double>(table.values["num"]), 3.0);
    EXPECT_EQ(std::get<std::string>(std::get<std::shared_ptr<Table>>(table.values["obj"])->values["x"]), "y");
    // Flags and nulls are not carried over, so an object that holds nothing else gives an empty
    // table.
    EXPECT_FALSE(table.Contains("flag"));
    EXPECT_FALSE(table.Contains("n"));
    EXPECT_FALSE(table.Contains("skip"));
    EXPECT_EQ(Tools::FromJson(JSONNode::Parse(R"({"only":false})")).size(), 0u);
}

TEST(ToolsTest, QueryParameters) {
    using Map = std::map<std::string, std::string>;
    EXPECT_EQ(Tools::GetQueryParameters("https://h/cb?code=1&state=x#_=_"), (Map{{"code", "1"}, {"state", "x"}}));
    // The first value of a repeated name is kept.
    EXPECT_EQ(Tools::GetQueryParameters("h?a=1&a=2"), (Map{{"a", "1"}}));
    // Just the part between the first two equals signs is taken, so "a=b=c" gives "b". A name
    // without an equals sign and empty parts are skipped.
    EXPECT_EQ(Tools::GetQueryParameters("h?a=b=c&flag&&"), (Map{{"a", "b"}}));
    // Without a question mark the whole text is read as parameters.
    EXPECT_EQ(Tools::GetQueryParameters("x=1&y=2"), (Map{{"x", "1"}, {"y", "2"}}));
}

TEST(ToolsTest, ArticleIdsFollowTheDigestEncodingForAnyLength) {
    EXPECT_EQ(Tools::GenerateArticleIdByUrl("abc"), "article:0e100a8eci2ife0g6i6efidc8c1efc2c");
    EXPECT_EQ(Tools::GenerateArticleIdByUrl("www.abc"), Tools::GenerateArticleIdByUrl("abc"));
    EXPECT_NE(Tools::GenerateArticleIdByUrl("http://abc"), Tools::GenerateArticleIdByUrl("abc"));
    EXPECT_EQ(Tools::GenerateArticleIdByUrl("abc#one"), Tools::GenerateArticleIdByUrl("abc#two"));
    EXPECT_NE(Tools::GenerateArticleIdByUrl("abc#one"), Tools::GenerateArticleIdByUrl("abc"));
    // The part before the filler is 20 characters long, so the address has 5000 in total. The id
    // keeps its fixed size of 8 for the prefix and 32 for the digest, and one more character at
    // the end still changes it.
    std::string longAddress = "https://example.org/" + std::string(5000 - 20, 'p');
    std::string id = Tools::GenerateArticleIdByUrl(longAddress);
    EXPECT_EQ(id.size(), 8u + 32u);
    EXPECT_NE(id, Tools::GenerateArticleIdByUrl(longAddress + "q"));
}

TEST(ToolsTest, EmailCheck) {
    // Letter case does not matter, and a quoted name may contain a blank. Doubled, leading and
    // trailing dots in the name are refused, and so are one-letter domains and endings.
    const std::pair<const char*, bool> cases[] = {
        {"first.last@my-host.com", true}, {"FIRST.LAST@MY-HOST.COM", true}, {"\"john doe\"@example.org", true},
        {"a..b@example.com", false},      {".ab@example.com", false},       {"ab.@example.com", false},
        {"ab@example.c", false},           {"ab@e.com", false},              {"no-at-sign.com", false},
        {"", false},
    };
    for (const auto& [address, valid] : cases) EXPECT_EQ(Tools::ValidateEmail(address), valid) << address;
}

}  // namespace
