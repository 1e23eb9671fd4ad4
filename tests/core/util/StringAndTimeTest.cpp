/*
 * Checks the text and number helpers: splitting, query strings, arithmetic expressions, address
 * prefixes, regex quoting, durations, page counts and ages. Most cases are tables of input and
 * expected result on pure functions. Only the ages need the engine, since they read its clock and
 * take their wording from a localisation component, so their fixture freezes the clock and
 * supplies a small table.
 */
#include <gtest/gtest.h>

#include "core/util/NumericExtension.h"
#include "core/util/StringExtensions.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/l10n/LocalisationProvider.h"

using namespace corvalin;
using Parts = std::vector<std::string>;

namespace {

TEST(StringExtensionsTest, SplitKeepsInnerAndLeadingEmptyPartsButNoTrailingOne) {
    // A text in which the separator does not occur gives no list at all, not a list of one part,
    // so callers have to handle that result.
    const std::pair<const char*, std::optional<Parts>> cases[] = {
        {"a,b", Parts{"a", "b"}},        {"a,b,", Parts{"a", "b"}}, {",a", Parts{"", "a"}},
        {"a,,b", Parts{"a", "", "b"}},   {"ab", std::nullopt},      {"", std::nullopt},
    };
    for (const auto& [text, parts] : cases) EXPECT_EQ(StringExtensions::Split(text, ","), parts) << text;
    EXPECT_EQ(StringExtensions::Split("/sdcard/DCIM/", "/"), (Parts{"", "sdcard", "DCIM"}));
}

TEST(StringExtensionsTest, QueryParametersAndKeywords) {
    auto q = *StringExtensions::GetQueryParameters("http://h/p?a=1&b#frag");
    EXPECT_EQ(q["a"], std::optional<std::string>("1"));
    // The fragment is not cut off but stays part of the last key, and a key without "=" has no
    // value.
    EXPECT_EQ(q["b#frag"], std::nullopt);
    // Text without a "?" is read as parameters from its start, and the first of two equal keys
    // wins.
    EXPECT_EQ((*StringExtensions::GetQueryParameters("x=1&x=2"))["x"], std::optional<std::string>("1"));
    EXPECT_FALSE(StringExtensions::GetQueryParameters(""));
    EXPECT_EQ(StringExtensions::GetTextBetweenKeywords("var data = {x};</script>", 0, "data = ", ";</script>"), "{x}");
    EXPECT_EQ(StringExtensions::GetTextBetweenKeywords("abc", 0, "x", "c"), "");
    // Matches may overlap: "aa" starts at 0, 1 and 2.
    EXPECT_EQ(StringExtensions::CountAllOccurrences("aaaa", "aa"), 3);
}

TEST(StringExtensionsTest, ExpressionsGroupFromTheLeftAndRejectWhatTheyCannotRead) {
    // Equal ranks group from the left: 8/4/2 is (8/4)/2 = 1, and 1-2-3 is -1-3 = -4.
    const std::pair<const char*, double> cases[] = {
        {"8/4/2", 1}, {"8/2*2", 8}, {"1-2-3", -4}, {"-(2+3)*2", -10}, {"(1)+(2)", 3}, {"((4))", 4}, {" 1.5 * 2 ", 3},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(StringExtensions::ParseExpression(text)->Evaluate(), value) << text;
    }
    // A minus may open an expression, as in the table above, but may not follow an operator.
    for (const char* bad : {"2*-3", "", "1+", "x"}) {
        try {
            StringExtensions::ParseExpression(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::FormatException& e) {
            EXPECT_STREQ(e.what(), "Value format is incorrect!");
        }
    }
}

TEST(StringExtensionsTest, AddressesQuotingAndThePlayerScript) {
    EXPECT_EQ(StringExtensions::AddUrlPrefix("//cdn/x.js"), "https://cdn/x.js");
    EXPECT_EQ(StringExtensions::AddUrlPrefix("x.js"), "https://x.js");
    EXPECT_EQ(StringExtensions::AddUrlPrefix("http://a/b"), "http://a/b");
    EXPECT_EQ(StringExtensions::AddUrlPrefix("/s/p.js"), "https://www.youtube.com/s/p.js");
    EXPECT_EQ(StringExtensions::Quote("a.b"), "\\Qa.b\\E");
    // A \E inside the text would end the quoting early, so the quote is closed, the backslash
    // written escaped, and a new quote opened.
    EXPECT_EQ(StringExtensions::Quote("x\\Ey"), "\\Qx\\E\\\\E\\Qy\\E");
    // Each backslash goes and the character after it stays; one at the very end has nothing to
    // keep and vanishes.
    EXPECT_EQ(StringExtensions::Unescape("a\\/b\\\\c\\"), "a/b\\c");
    std::string page = R"(<script>var a="/yts/jsbin/player-en_US-vflset\/base.js";</script>)";
    EXPECT_EQ(StringExtensions::GetPlayerUrl(page), "https://www.youtube.com/yts/jsbin/player-en_US-vflset/base.js");
    EXPECT_FALSE(StringExtensions::GetPlayerUrl(R"(x="/other/base.js")"));
}

TEST(NumericExtensionTest, DurationsShowHoursFromOneHourOn) {
    // Parts of a second are dropped, not rounded: 3599999 ms is still 59:59.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00"}, {65000, "01:05"}, {3599999, "59:59"}, {3600000, "1:00:00"}, {36610000, "10:10:10"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(NumericExtension::ToTimeFormat(ms), text) << ms;
    // The float form takes seconds, not milliseconds.
    EXPECT_EQ(NumericExtension::ToTimeFormat(65.9f), "01:05");
    EXPECT_EQ(IntExtensions::CalculatePages(0, 10), 0);
    EXPECT_EQ(IntExtensions::CalculatePages(10, 10), 1);
    EXPECT_EQ(IntExtensions::CalculatePages(11, 10), 2);
    // A page size of 0 gives 0 pages instead of a division by zero.
    EXPECT_EQ(IntExtensions::CalculatePages(5, 0), 0);
}

class TimeAgoTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Ages are measured against this fixed time, so the results do not depend on when the test
        // runs.
        engine::Clock::SetSource([] { return NOW; });
        auto table = LocalisationTable::FromJson(R"({"cultures":[{"key":"en","values":{
            "time_days_ago":"{0} d","time_hours_ago":"{0} h","time_minutes_ago":"{0} m","time_seconds_ago":"{0} s"}}]})");
        engine::GameObject::Create("l10n")->AddComponent<LocalisationProvider>(
            std::make_shared<LocalisationTable>(*table), "en", "en");
    }
    void TearDown() override {
        engine::Clock::SetSource(nullptr);
        EngineTest::TearDown();
    }
    static constexpr std::int64_t NOW = 1'800'000'000'000;
};

TEST_F(TimeAgoTest, AgesUseTheLargestWholeUnit) {
    // 90 minutes is one whole hour, and the remaining 30 are dropped.
    EXPECT_EQ(NumericExtension::ToTimeSpanAgo(NOW - 90 * 60 * 1000), "1 h");
    EXPECT_EQ(NumericExtension::ToTimeSpanAgo(NOW - 25LL * 3600 * 1000), "1 d");
    EXPECT_EQ(NumericExtension::ToTimeSpanAgo(NOW - 59 * 1000), "59 s");
    EXPECT_EQ(NumericExtension::ToTimeSpanAgo(NOW), "00:00:00");
    // A time in the future is shown like one that is just now.
    EXPECT_EQ(NumericExtension::ToTimeSpanAgo(NOW + 5000), "00:00:00");
}

}  // namespace
