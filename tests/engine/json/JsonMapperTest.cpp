/*
 * Covers the mapping of JSON text onto structs that describe their own properties. Parse builds
 * the object, matches keys to the described names and raises FormatException when a value has the
 * wrong kind or the text is not one document of the expected shape. Unlike a lenient reader, it
 * gives up on the first unsuitable value and names the path to it. Sample holds every supported
 * kind of property, including another Sample, so nesting can be tested to any depth.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonMapper.h"
#include "engine/kernel/Exceptions.h"

namespace {

struct Inner : engine::JsonReadable<Inner> {
    std::optional<std::string> name;
    // The name given here is the prefix used in error paths, as in "Inner.name".
    static void DescribeJson(engine::JsonProperties<Inner>& p) { p.Name("Inner").Property("name", &Inner::name); }
};

struct Sample : engine::JsonReadable<Sample> {
    // The title and the count start with values that an empty JSON member could not produce, so an
    // untouched property is distinguishable from a cleared one.
    std::optional<std::string> title = std::string("start");
    std::int32_t count = 7;
    std::int64_t big = 0;
    double ratio = 0;
    bool flag = false;
    std::shared_ptr<Inner> inner;
    std::optional<std::vector<std::string>> tags;
    std::optional<std::vector<std::shared_ptr<Inner>>> inners;
    std::optional<std::map<std::string, std::int32_t>> counts;
    // A pointer to its own type, which allows chains of objects as long as the text asks for.
    std::shared_ptr<Sample> next;

    static void DescribeJson(engine::JsonProperties<Sample>& p) {
        p.Name("Sample")
            .Property("title", &Sample::title)
            .Property("count", &Sample::count)
            .Property("big", &Sample::big)
            .Property("ratio", &Sample::ratio)
            .Property("flag", &Sample::flag)
            .Property("inner", &Sample::inner)
            .Property("tags", &Sample::tags)
            .Property("inners", &Sample::inners)
            .Property("counts", &Sample::counts)
            .Property("next", &Sample::next);
    }
};

// Turns the exception into its text so the cases can search it. The fallback contains no property
// name, so input that is wrongly accepted fails the search too.
std::string FailureOf(const std::string& text) {
    try {
        Sample::Parse(text);
    } catch (const engine::FormatException& error) {
        return error.what();
    }
    return "no failure";
}

TEST(JsonMapperTest, KeysMatchExactlyThenIgnoringCaseAndTheRestKeepsItsStartValue) {
    // Keys differ from the properties in case, and the unknown member holds nested values that
    // must be skipped as a whole.
    auto sample = Sample::Parse(R"({"TITLE":"upper","COUNT":3,"unknown":{"deep":[1,2]},"Ratio":2.5,"flag":true,
                                    "inner":{"NAME":"in"},"tags":["a","b"],"counts":{"love":2}})");
    EXPECT_EQ(sample->title, "upper");
    EXPECT_EQ(sample->count, 3);
    EXPECT_EQ(sample->big, 0);
    EXPECT_DOUBLE_EQ(sample->ratio, 2.5);
    EXPECT_TRUE(sample->flag);
    ASSERT_NE(sample->inner, nullptr);
    EXPECT_EQ(sample->inner->name, "in");
    EXPECT_EQ(sample->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sample->counts->at("love"), 2);
    // A key absent from the text leaves the property as it started, here without a value.
    EXPECT_FALSE(sample->inners.has_value());

    // "Title" beside "title": the exact key fills the property, whatever the order of the two.
    EXPECT_EQ(Sample::Parse(R"({"Title":"other","title":"exact"})")->title, "exact");
    EXPECT_EQ(Sample::Parse(R"({"title":"exact","Title":"other"})")->title, "exact");
}

TEST(JsonMapperTest, NullLeavesContainersAbsentWhileNumbersAndFlagsRefuseOtherKinds) {
    // Null replaces even the title's start text with no value. 5.0 is accepted for an integer
    // because it has no fractional part, whereas 2.5 is refused below.
    auto sample =
        Sample::Parse(R"({"title":null,"inner":null,"tags":null,"counts":null,"big":5.0,"next":{"count":1}})");
    EXPECT_FALSE(sample->title.has_value());
    EXPECT_EQ(sample->inner, nullptr);
    EXPECT_FALSE(sample->tags.has_value());
    EXPECT_EQ(sample->big, 5);
    EXPECT_EQ(sample->next->count, 1);

    // 4294967296 is two to the power of 32, which would wrap to 0 in 32 bits and so has to be
    // refused. In the last row the path grows from the outside in: each level puts its own type
    // and property before the inner failure.
    struct Case {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"count":"5"})", "Sample.count"},
        {R"({"count":null})", "Sample.count"},
        {R"({"count":2.5})", "Sample.count"},
        {R"({"count":4294967296})", "Sample.count"},
        {R"({"flag":1})", "Sample.flag"},
        {R"({"ratio":"x"})", "Sample.ratio"},
        {R"({"inner":[]})", "Sample.inner"},
        {R"({"tags":"a"})", "Sample.tags"},
        {R"({"title":{}})", "Sample.title"},
        {R"({"next":{"inner":{"name":[]}}})", "Sample.next: Sample.inner: Inner.name"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(FailureOf(c.text).find(c.named), std::string::npos) << c.text << " -> " << FailureOf(c.text);
    }
}

TEST(JsonMapperTest, TextThatIsNotOneDocumentOfTheExpectedShapeFails) {
    for (const char* text : {"", "[]", "null", R"({"a":1} x)", R"({"a":)", "\"text\""}) {
        EXPECT_THROW(Sample::Parse(text), engine::FormatException) << text;
    }
    EXPECT_THROW(Sample::ParseItems("{}"), engine::FormatException);
    EXPECT_TRUE(Sample::ParseItems("[]").empty());
    // A null element keeps its place as a null pointer, so positions in the result match those in
    // the text.
    auto items = Sample::ParseItems(R"([{"count":1},null,{"count":3}])");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], nullptr);
    EXPECT_EQ(items[2]->count, 3);
}

TEST(JsonMapperTest, DeepNestingFailsInsteadOfRecursing) {
    std::string deep;
    // The text is well formed and "next" accepts an object at each level, so depth is the sole
    // reason for failing. Following 10,000 levels by recursion could exhaust the stack, which no
    // test could catch as an exception.
    for (int i = 0; i < 10000; ++i) deep += "{\"next\":";
    deep += "{}";
    for (int i = 0; i < 10000; ++i) deep += "}";
    EXPECT_THROW(Sample::Parse(deep), engine::FormatException);
    std::string arrays = "{\"tags\":" + std::string(10000, '[') + std::string(10000, ']') + "}";
    EXPECT_THROW(Sample::Parse(arrays), engine::FormatException);
    // Brackets inside texts are not nesting.
    EXPECT_EQ(Sample::Parse("{\"title\":\"" + std::string(500, '[') + "\"}")->title, std::string(500, '['));
}

}  // namespace
