/*
 * Checks UTF-8 decoding, counting, encoding and prefix cutting against literal bytes, with
 * malformed input turning into U+FFFD.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string scalars;
};

TEST(Utf8Test, DecodesScalarsAndReplacesEachMalformedSequence) {
    // A full-length but forbidden sequence becomes one U+FFFD (F4 90 80 80 gives one), while a
    // cut-off one gives one per byte (E4 BD gives two). Literals are split before "b" and "ab"
    // because the hex escape would otherwise absorb those letters as digits.
    const DecodeCase cases[] = {
        {"ascii", "Hi!", U"Hi!"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80", U"\u00E9\u4F60\U0001F600"},
        {"lone continuation byte", "a\x80" "b", U"a\uFFFDb"},
        {"truncated sequence at the end", "a\xE4\xBD", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"lead byte followed by ascii", "\xE4" "ab", U"\uFFFDab"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.scalars) << c.name;
        EXPECT_EQ(Utf8Length(c.bytes), c.scalars.size()) << c.name;
    }
}

TEST(Utf8Test, EncodeRoundTripsAndPrefixCutsOnScalarBoundaries) {
    const std::u32string scalars = U"a\u00E9\u4F60\U0001F600z";
    const std::string bytes = EncodeUtf8(scalars);
    EXPECT_EQ(DecodeUtf8(bytes), scalars);
    EXPECT_EQ(EncodeUtf8(U"\xD800"), "\xEF\xBF\xBD");

    // The limit counts scalars, not bytes: 3 scalars take 1 + 2 + 3 = 6 bytes.
    EXPECT_EQ(Utf8Prefix(bytes, 3), "a\xC3\xA9\xE4\xBD\xA0");
    EXPECT_EQ(Utf8Prefix(bytes, 0), "");
    EXPECT_EQ(Utf8Prefix(bytes, 99), bytes);
}

}  // namespace
}  // namespace engine::text
