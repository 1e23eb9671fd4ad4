/*
 * Compares the addresses that a URL builder produces with exact strings, so both the encoding and
 * the order of parameters are pinned. A table covers single builds, a second test feeds a built
 * address to the query parser, and a third checks what a builder holds after a rejected call.
 * Calls on a builder add to its state, and Build turns that state into text.
 */
#include <gtest/gtest.h>

#include "core/util/Tools.h"
#include "engine/kernel/Exceptions.h"
#include "sources/common/RequestUrlBuilder.h"

using namespace corvalin;

namespace {

TEST(RequestUrlBuilderTest, BuildsBaseResourceAndEncodedParametersInOrder) {
    // Each row needs a builder of its own, because parameters pile up in the builder they are
    // added to.
    auto base = [] { return RequestUrlBuilder::ForBaseUrl("https://api.example/v3/"); };
    // Values are percent-encoded but names are written as given, so "m2w&q" keeps its ampersand
    // while "x y" becomes x%20y. The last two rows put an escaped path segment in `built`: a lone
    // ".." has its dots encoded, dots after other text stay.
    struct Case {
        std::string built;
        std::string expected;
    } cases[] = {
        {base().Build(), "https://api.example/v3/"},
        {RequestUrlBuilder::ForBaseUrl("https://b.example").ForResource("search").Build(), "https://b.example/search"},
        {base().ForResource("R").WithParameter("a", 1).WithParameter("b", 2).Build(),
         "https://api.example/v3/R?a=1&b=2"},
        {base().ForResource("first").ForResource("second").Build(), "https://api.example/v3/first"},
        {base()
             .WithOptionalParameter("skip", std::optional<std::string>())
             .WithConditionalParameter("no", "x", false)
             .WithOptionalParameter("n", std::optional<std::int32_t>())
             .WithParameter("z", "1")
             .Build(),
         "https://api.example/v3/?z=1"},
        {base()
             .WithParameter("z", "1")
             .WithParameter("a", "2")
             .WithOptionalParameter("m", std::optional<std::int32_t>(3))
             .Build(),
         "https://api.example/v3/?z=1&a=2&m=3"},
        {base().WithParameter("q", "cats & dogs").Build(), "https://api.example/v3/?q=cats%20%26%20dogs"},
        {base().WithParameter("q", "a+b=c#d").Build(), "https://api.example/v3/?q=a%2Bb%3Dc%23d"},
        {base().WithParameter("q", "全景视频").Build(),
         "https://api.example/v3/?q=%E5%85%A8%E6%99%AF%E8%A7%86%E9%A2%91"},
        {base().WithParameter("q", "~._-").Build(), "https://api.example/v3/?q=~._-"},
        {base().WithParameter("n", -1).WithParameter("big", std::int64_t{1} << 40).Build(),
         "https://api.example/v3/?n=-1&big=1099511627776"},
        {base().WithParameter("m2w&q", "x y").Build(), "https://api.example/v3/?m2w&q=x%20y"},
        {RequestUrlBuilder::EscapeSegment("a/b c?.."), "a%2Fb%20c%3F.."},
        {RequestUrlBuilder::EscapeSegment(".."), "%2E%2E"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(RequestUrlBuilderTest, AValueReachesAQueryParserAsOneValue) {
    std::string address = RequestUrlBuilder::ForBaseUrl("https://api.example/")
                              .WithParameter("q", "x&safeSearch=none")
                              .WithParameter("key", "k")
                              .Build();
    // The parser splits without decoding, so the value comes back as x%26safeSearch%3Dnone.
    auto parameters = Tools::GetQueryParameters(address);
    EXPECT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters.count("safeSearch"), 0u);
    EXPECT_EQ(parameters["q"], "x%26safeSearch%3Dnone");
}

TEST(RequestUrlBuilderTest, ARepeatedNameThrowsAndKeepsTheFirstValue) {
    auto builder = RequestUrlBuilder::ForBaseUrl("https://api.example/");
    builder.WithParameter("a", "1");
    // The throw leaves the builder usable: the Build below still gives a=1.
    EXPECT_THROW(builder.WithParameter("a", "2"), engine::ArgumentException);
    EXPECT_THROW(builder.WithConditionalParameter("a", "3", true), engine::ArgumentException);
    EXPECT_EQ(builder.Build(), "https://api.example/?a=1");
    // An empty base counts as a misused builder, hence a different exception type than for a
    // repeated name.
    EXPECT_THROW(RequestUrlBuilder::ForBaseUrl("").ForResource("r").Build(), engine::InvalidOperationException);
}

}  // namespace
