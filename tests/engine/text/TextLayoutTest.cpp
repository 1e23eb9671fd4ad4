/*
 * Checks text layout by building it from settings and reading back lines, characters, pages and
 * bounds. Expected positions are derived from font metrics and from single-line measurements, not
 * from stored numbers, so wrapping is tested against a separate measurement. The tests go from
 * wrapping through character corners, pages, truncation and alignment to bounds, and end with the
 * cache that avoids repeated builds. In layout space y grows upwards, so lower lines have smaller
 * values.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

// Plain ASCII, so its byte count equals its character count, which the wrapping test relies on. At
// 10 em it fills six lines, the number behind the page and truncation tests.
const char* const PARAGRAPH =
    "Gaze at a tile for two seconds to open it. Press the button to go back home, or look away.";

class TextLayoutTest : public ::testing::Test {
protected:
    // Font size 1 makes one unit equal one em, so results compare directly with font metrics. The
    // default height of 100 leaves room for every line unless a test asks for less.
    TextLayoutSettings Settings(std::string text, float width, float height = 100) {
        TextLayoutSettings s;
        s.text = std::move(text);
        s.font = font;
        s.fontSize = 1;
        s.rect = {0, 0, width, height};
        return s;
    }
    // Width of a text on one line, measured by the layout with word wrap off.
    float Width(const std::string& text) {
        // The zero width does no harm: with word wrap off the preferred width is that of the
        // unbroken line.
        TextLayoutSettings s = Settings(text, 0);
        s.wordWrap = false;
        return TextLayout::Build(s).preferredWidth;
    }
    static std::vector<std::string> Lines(const TextInfo& info, const std::string& text) {
        // Line positions count characters, not bytes. A Chinese character is one character but
        // three UTF-8 bytes, so the text is cut in decoded form and encoded again.
        const std::u32string chars = DecodeUtf8(text);
        std::vector<std::string> lines;
        for (const TextLineInfo& line : info.lines) {
            lines.push_back(EncodeUtf8(chars.substr(line.firstCharacter, line.characterCount)));
        }
        return lines;
    }
    float lineHeight() const { return font->lineHeight(); }

    std::shared_ptr<Font> font = FontLibrary::Default();
};

TEST_F(TextLayoutTest, ParagraphWrapsAtTheWordsThatNoLongerFit) {
    const TextInfo info = TextLayout::Build(Settings(PARAGRAPH, 10));
    const std::vector<std::string> expected = {
        "Gaze at a tile for ", "two seconds to ", "open it. Press the ",
        "button to go back ",  "home, or look ",  "away.",
    };
    ASSERT_EQ(Lines(info, PARAGRAPH), expected);
    // Why these breaks: each line fits 10 em without its trailing space, and would not with the next
    // word; measured independently of the wrapping.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        // Drops the trailing space that every expected line but the last carries.
        const std::string line = expected[i].substr(0, expected[i].size() - 1);
        // Takes the first word of the next line. "away." has no space, so find returns npos and
        // substr keeps the whole word.
        const std::string next = expected[i + 1].substr(0, expected[i + 1].find(' '));
        EXPECT_LE(Width(line), 10) << line;
        EXPECT_GT(Width(line + " " + next), 10) << line;
        // The reported line width leaves out the trailing space, although that space belongs to
        // the line.
        EXPECT_FLOAT_EQ(info.lines[i].width, Width(line));
    }
    EXPECT_FLOAT_EQ(info.preferredHeight, 6 * lineHeight());
    // The two preferred sizes answer different questions: the height counts the six wrapped lines,
    // the width is what the paragraph would need unwrapped.
    EXPECT_FLOAT_EQ(info.preferredWidth, Width(PARAGRAPH));
    EXPECT_EQ(info.characterCount(), static_cast<int>(std::string(PARAGRAPH).size()));

    // The same text in a narrower rectangle, or a longer text, takes more lines.
    EXPECT_GT(TextLayout::Build(Settings(PARAGRAPH, 6)).lines.size(), 6u);
    EXPECT_GT(TextLayout::Build(Settings(std::string(PARAGRAPH) + " Then type a few more words.", 10)).lines.size(), 6u);
}

TEST_F(TextLayoutTest, HardBreaksHangingSpacesAndOverlongWords) {
    // The newline is kept as the last character of the line it ends, so every character belongs to
    // a line.
    EXPECT_EQ(Lines(TextLayout::Build(Settings("ab\ncd", 50)), "ab\ncd"),
              (std::vector<std::string>{"ab\n", "cd"}));
    // Six spaces hang past the right edge without starting a new line. The extra 0.01 keeps "ab"
    // itself from wrapping through rounding.
    EXPECT_EQ(TextLayout::Build(Settings("ab      ", Width("ab") + 0.01f)).lines.size(), 1u);

    const std::string word = "abcdefghijklmnop";
    const TextInfo broken = TextLayout::Build(Settings(word, 3));
    // A word wider than the rectangle is broken inside; the checks below make sure each piece fits
    // and no letter is lost.
    ASSERT_GT(broken.lines.size(), 2u);
    for (const TextLineInfo& line : broken.lines) EXPECT_LE(line.width, 3);
    EXPECT_EQ(broken.characterCount(), static_cast<int>(word.size()));

    // Word wrap off: one line per hard line, whatever the width.
    TextLayoutSettings unwrapped = Settings(PARAGRAPH, 3);
    unwrapped.wordWrap = false;
    EXPECT_EQ(TextLayout::Build(unwrapped).lines.size(), 1u);
}

TEST_F(TextLayoutTest, CharacterCornersRunLeftToRightAndLinesStepDown) {
    // Character indices used below: "A" is 7, "V" is 8, the newline is 13 and "w" is 14, which
    // gives 18 characters in all.
    TextLayoutSettings s = Settings("Hello, AVenue\nwide", 50);
    s.fontSize = 2;
    s.lineSpacing = 1.5f;
    const TextInfo info = TextLayout::Build(s);
    ASSERT_EQ(info.characterCount(), 18);
    // The rectangle starts at 0 and is 100 high, so its top is 100. The descender is negative, and
    // both metrics are in em, hence the factor 2 for the font size.
    const float top = 100, ascent = font->ascender() * 2, descent = font->descender() * 2;
    float lastLeft = -1;
    for (int i = 0; i < 13; ++i) {
        const TextCharacterInfo& c = info.characters[i];
        EXPECT_EQ(c.lineNumber, 0);
        EXPECT_FLOAT_EQ(c.topLeft.y, top);
        // The baseline lies one ascent below the top, and adding the negative descent goes down to
        // the bottom of the character.
        EXPECT_FLOAT_EQ(c.bottomLeft.y, top - ascent + descent);
        EXPECT_EQ(c.topLeft.x, c.bottomLeft.x);
        if (c.character == U' ') {
            EXPECT_FALSE(c.isVisible);
            // A space has no width between its corners; its room shows in the advance. It is
            // skipped so that lastLeft keeps the last visible character.
            EXPECT_EQ(c.bottomLeft.x, c.bottomRight.x);
            continue;
        }
        EXPECT_TRUE(c.isVisible);
        EXPECT_LT(c.bottomLeft.x, c.bottomRight.x);
        EXPECT_GT(c.topLeft.x, lastLeft) << i;
        lastLeft = c.topLeft.x;
    }
    // Kerning pulls "V" towards "A".
    const TextCharacterInfo& a = info.characters[7];
    const TextCharacterInfo& v = info.characters[8];
    ASSERT_EQ(a.character, U'A');
    EXPECT_LT(v.origin, a.origin + font->GetGlyph(U'A').metrics.advance * 2);
    // xAdvance is where the pen stands after "A", before kerning. The negative kerning for the
    // pair, scaled by the font size, then shifts "V" to the left.
    EXPECT_FLOAT_EQ(v.origin, a.xAdvance + font->Kerning(font->GetGlyph(U'A'), font->GetGlyph(U'V')) * 2);
    // The second line starts at the left edge, one spaced line lower.
    const TextCharacterInfo& w = info.characters[14];
    EXPECT_EQ(w.lineNumber, 1);
    EXPECT_FLOAT_EQ(w.origin, 0);
    // Line spacing multiplies the scaled line height: at size 2 with spacing 1.5 the second line
    // lies three em-based line heights lower.
    EXPECT_FLOAT_EQ(info.characters[0].topLeft.y - w.topLeft.y, lineHeight() * 2 * 1.5f);
}

TEST_F(TextLayoutTest, ChineseIsMeasuredByTheCjkFaceAndWrapsBetweenCharacters) {
    const std::string text = "\u4F60\u597D\u4E16\u754C\u4F60\u597D\u4E16\u754C";  // 你好世界你好世界
    TextLayoutSettings s = Settings(text, 5);
    s.fontSize = 2;
    const TextInfo info = TextLayout::Build(s);
    EXPECT_FLOAT_EQ(info.preferredWidth, 16);  // eight full-width characters of 2 units
    // The text has no spaces, so these breaks can fall only between characters.
    EXPECT_EQ(info.lines.size(), 4u);          // two per line: 4 <= 5 < 6
    for (const TextCharacterInfo& c : info.characters) {
        EXPECT_TRUE(c.isVisible);
        EXPECT_GT(c.bottomRight.x - c.bottomLeft.x, 1);
    }
    const TextInfo mixed = TextLayout::Build(Settings("ab\u4F60", 50));
    // The Chinese character comes from another face, so no kerning moves it: it starts where "ab"
    // ends and adds exactly one em.
    EXPECT_FLOAT_EQ(mixed.characters[2].origin, Width("ab"));
    EXPECT_FLOAT_EQ(mixed.preferredWidth, Width("ab") + 1);
}

TEST_F(TextLayoutTest, PageModeSplitsTheLinesIntoPagesOfWhatFits) {
    // A height of 2.5 lines holds two whole lines, so six lines make 6 / 2 = 3 pages; the half
    // line is not used.
    TextLayoutSettings s = Settings(PARAGRAPH, 10, 2.5f * lineHeight());
    s.overflow = TextOverflowMode::Page;
    s.pageToDisplay = 2;
    const TextInfo info = TextLayout::Build(s);
    ASSERT_EQ(info.lines.size(), 6u);
    EXPECT_EQ(info.pageCount, 3);  // two lines a page
    EXPECT_EQ(info.displayedPage, 2);
    for (const TextCharacterInfo& c : info.characters) {
        EXPECT_EQ(c.pageNumber, c.lineNumber / 2);
        if (c.character != U' ') {
            EXPECT_EQ(c.isVisible, c.pageNumber == 1);
        }
    }
    // Every page starts at the top of the rectangle.
    EXPECT_FLOAT_EQ(info.lines[2].baseline, info.lines[0].baseline);
    EXPECT_FLOAT_EQ(info.lines[3].baseline, info.lines[1].baseline);
    // Centre plus half the height is the top edge of what is shown. It equals the rectangle's top,
    // so page 2 is not drawn below the place of page 1.
    EXPECT_FLOAT_EQ(info.boundsCenter.y + info.boundsSize.y / 2, 2.5f * lineHeight());

    // Requests outside the range are clamped: 0 and -3 show page 1, and 9 shows the last page, 3.
    for (int asked : {0, -3}) {
        s.pageToDisplay = asked;
        EXPECT_EQ(TextLayout::Build(s).displayedPage, 1);
    }
    s.pageToDisplay = 9;
    EXPECT_EQ(TextLayout::Build(s).displayedPage, 3);

    // The page count grows with the text and shrinks with a taller rectangle.
    int last = 0;
    for (std::string text = "one"; text.size() < 300; text += " and one more") {
        s.text = text;
        const int pages = TextLayout::Build(s).pageCount;
        EXPECT_GE(pages, last);
        last = pages;
    }
    // Without this check the loop would also pass if the page count never grew.
    EXPECT_GT(last, 3);
    s.rect.height = 100;
    EXPECT_EQ(TextLayout::Build(s).pageCount, 1);
    s.rect.height = 0.1f;  // not even one line fits: one line a page
    s.text = PARAGRAPH;
    EXPECT_EQ(TextLayout::Build(s).pageCount, 6);
}

TEST_F(TextLayoutTest, TruncateAndEllipsisShowOnlyTheLinesThatFit) {
    TextLayoutSettings s = Settings(PARAGRAPH, 10, 2.5f * lineHeight());
    s.overflow = TextOverflowMode::Truncate;
    const TextInfo truncated = TextLayout::Build(s);
    for (const TextCharacterInfo& c : truncated.characters) {
        // Spaces are invisible on any line, so they say nothing about truncation.
        if (c.character != U' ') {
            EXPECT_EQ(c.isVisible, c.lineNumber < 2);
        }
    }
    EXPECT_FALSE(truncated.hasEllipsis);
    // The bounds cover the two lines shown, while the preferred height still counts all six, the
    // room the full text needs.
    EXPECT_FLOAT_EQ(truncated.boundsSize.y, 2 * lineHeight());
    EXPECT_FLOAT_EQ(truncated.preferredHeight, 6 * lineHeight());

    s.overflow = TextOverflowMode::Ellipsis;
    const TextInfo ellipsis = TextLayout::Build(s);
    ASSERT_EQ(ellipsis.ellipses.size(), 1u);
    const TextCharacterInfo& dots = ellipsis.ellipses[0];
    EXPECT_EQ(dots.character, U'\u2026');
    EXPECT_EQ(dots.lineNumber, 1);
    EXPECT_LE(dots.xAdvance, 10);
    // "two seconds to" plus the ellipsis fits, so nothing of line 1 is cut.
    for (const TextCharacterInfo& c : ellipsis.characters) {
        if (c.lineNumber == 1 && c.character != U' ') {
            EXPECT_TRUE(c.isVisible);
        }
    }

    // With word wrap off a line wider than the rectangle ends in the ellipsis inside it.
    TextLayoutSettings title = Settings("A long title that does not fit", 5);
    title.wordWrap = false;
    title.overflow = TextOverflowMode::Ellipsis;
    const TextInfo cut = TextLayout::Build(title);
    ASSERT_EQ(cut.ellipses.size(), 1u);
    EXPECT_LE(cut.ellipses[0].xAdvance, 5);
    // Bounds the gap from the other side: no more text is cut than needed, so the space left over
    // is less than an ellipsis plus a wide letter.
    EXPECT_GT(cut.ellipses[0].xAdvance, 5 - Width("\u2026") - Width("W"));
    EXPECT_FALSE(cut.characters.back().isVisible);
    EXPECT_LE(cut.boundsCenter.x + cut.boundsSize.x / 2, 5);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
    struct Case {
        TextAlignment alignment;
        float left;  // expected origin of the first character
        float top;   // expected top of the line
    };
    const float w = Width("ab"), lh = lineHeight();
    // The rectangle set below runs from -5 to 5 across and from -2 to 2 upwards, so its centre is
    // the origin. A centred line therefore starts at -w / 2 with its top at lh / 2, and a
    // bottom-aligned one has its top one line height above -2.
    const Case cases[] = {
        {TextAlignment::UpperLeft, -5, 2},         {TextAlignment::UpperCenter, -w / 2, 2},
        {TextAlignment::UpperRight, 5 - w, 2},     {TextAlignment::MiddleLeft, -5, lh / 2},
        {TextAlignment::MiddleCenter, -w / 2, lh / 2}, {TextAlignment::MiddleRight, 5 - w, lh / 2},
        {TextAlignment::LowerLeft, -5, -2 + lh},   {TextAlignment::LowerCenter, -w / 2, -2 + lh},
        {TextAlignment::LowerRight, 5 - w, -2 + lh},
    };
    for (const Case& c : cases) {
        TextLayoutSettings s = Settings("ab", 10);
        s.rect = {-5, -2, 10, 4};
        s.alignment = c.alignment;
        const TextInfo info = TextLayout::Build(s);
        EXPECT_NEAR(info.characters[0].origin, c.left, 1e-5f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(info.characters[0].topLeft.y, c.top, 1e-5f) << static_cast<int>(c.alignment);
        // The bounds move with the text: their centre is half a line below the expected top.
        EXPECT_NEAR(info.boundsCenter.y, c.top - lh / 2, 1e-5f) << static_cast<int>(c.alignment);
    }
}

TEST_F(TextLayoutTest, BoundsCoverWhatIsShownIncludingTrailingSpace) {
    const TextInfo ab = TextLayout::Build(Settings("ab", 10));
    EXPECT_FLOAT_EQ(ab.boundsSize.x, Width("ab"));
    EXPECT_FLOAT_EQ(ab.boundsCenter.x, Width("ab") / 2);
    EXPECT_FLOAT_EQ(ab.boundsSize.y, font->ascender() - font->descender());

    // A typed space moves the right edge (where a caret at the end goes).
    const TextInfo spaced = TextLayout::Build(Settings("ab ", 10));
    // Index 2 is the space. Its corners have no width, so the right edge has to be taken from its
    // advance.
    EXPECT_FLOAT_EQ(spaced.boundsCenter.x + spaced.boundsSize.x / 2, spaced.characters[2].xAdvance);
    EXPECT_GT(spaced.boundsSize.x, ab.boundsSize.x);

    // Nothing to show: a point where the first character would start.
    TextLayoutSettings empty = Settings("", 10);
    empty.alignment = TextAlignment::MiddleCenter;
    const TextInfo none = TextLayout::Build(empty);
    EXPECT_EQ(none.characterCount(), 0);
    EXPECT_TRUE(none.lines.empty());
    // An empty text has no lines but still counts as one page.
    EXPECT_EQ(none.pageCount, 1);
    EXPECT_EQ(none.preferredHeight, 0);
    // Half of the width 10; the height of 100 gives 50 in the same way.
    EXPECT_FLOAT_EQ(none.boundsCenter.x, 5);
    // DejaVu's line box runs from its ascender to its descender, so the empty line's middle is the
    // rectangle's.
    EXPECT_NEAR(none.boundsCenter.y, 50, 1e-4f);
    EXPECT_EQ(none.boundsSize, (TextPoint{0, 0}));
}

TEST_F(TextLayoutTest, CacheRebuildsOnlyWhenASettingChanges) {
    TextLayoutCache cache;
    TextLayoutSettings s = Settings(PARAGRAPH, 10);
    // Get returns a reference into the cache, so the addresses can be compared. A rebuild could
    // reuse the same storage, which is why the build count is checked as well.
    const TextInfo* first = &cache.Get(s);
    EXPECT_EQ(&cache.Get(s), first);
    EXPECT_EQ(cache.buildCount(), 1u);
    s.rect.width = 12;
    // The new width causes build 2. Comparing with a direct build shows that the cache did not
    // return the old layout.
    EXPECT_EQ(cache.Get(s).lines.size(), TextLayout::Build(s).lines.size());
    s.text += "!";
    cache.Get(s);
    cache.Get(s);
    // The added "!" causes build 3, and the second Get with equal settings reuses it.
    EXPECT_EQ(cache.buildCount(), 3u);
    // Invalidating forces build 4 although the settings are unchanged.
    cache.Invalidate();
    cache.Get(s);
    EXPECT_EQ(cache.buildCount(), 4u);
}

}  // namespace
}  // namespace engine::text
