/*
 * Checks placeholder formatting and number text that must not depend on the locale. Arguments
 * become text first, then are placed by index and padded; malformed patterns throw instead of
 * being copied through.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include "engine/kernel/Exceptions.h"

namespace engine::text {
namespace {

TEST(FormatTest, ReplacesIndexedItemsWithInvariantText) {
    EXPECT_EQ(Format("{0}: {1}%", 7, 63), "7: 63%");
    EXPECT_EQ(Format("{0}: {1}%", "Loading...", 63 * 100 / 100), "Loading...: 63%");
    EXPECT_EQ(Format("{1} before {0}, {1} again", "a", std::string("b")), "b before a, b again");
    // Doubled braces are literal: "{{" gives "{", "{0}" gives "True", "}}" gives "}".
    EXPECT_EQ(Format("{{{0}}}", true), "{True}");
    // A positive width pads on the left and a negative one on the right: 7 in width 4 gets three
    // spaces before it.
    EXPECT_EQ(Format("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]");
    EXPECT_EQ(Format("{0}", -42L), "-42");
    EXPECT_EQ(Format("no items"), "no items");
    // Arguments are text already: a specifier is accepted and shapes nothing.
    EXPECT_EQ(Format("{0:N0} items", 12), "12 items");
    // Alignment counts characters, not bytes.
    EXPECT_EQ(Format("[{0,3}]", "\u4F60"), "[  \u4F60]");
}

TEST(FormatTest, MalformedFormatsAndMissingArgumentsThrowFormatException) {
    // An argument is supplied for index 0, so "{0" or "{0,}" fails by its form and not for want of
    // a value.
    for (const char* format : {"{", "}", "{0", "{x}", "{0:D2", "a } b", "{-1}", "{0,}"}) {
        EXPECT_THROW(Format(format, 1), FormatException) << format;
    }
    EXPECT_THROW(Format("{1}", 1), FormatException);
}

TEST(FormatTest, FloatingPointNumbersUseTheShortestRoundTripForm) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The switch to exponent form depends on the type: a float of seven digits stays plain and
    // 16777216, with eight, does not, while a double stays plain up to fifteen digits. The float
    // overload matters too: 0.1f widened to double would print as 0.10000000149011612.
    const Case cases[] = {
        {ToInvariantString(0.1f), "0.1"},
        {ToInvariantString(2.5), "2.5"},
        {ToInvariantString(-0.5f), "-0.5"},
        {ToInvariantString(100.0), "100"},
        {ToInvariantString(1234567.0f), "1234567"},
        {ToInvariantString(16777216.0f), "1.6777216E+07"},
        {ToInvariantString(1e15), "1E+15"},
        {ToInvariantString(123456789012345.0), "123456789012345"},
        {ToInvariantString(0.0001), "0.0001"},
        {ToInvariantString(1e-5), "1E-05"},
        {ToInvariantString(0.0f), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
}  // namespace engine::text
