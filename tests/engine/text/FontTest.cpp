/*
 * Checks the default font, a chain of two faces in which a character is served by DejaVu if it has
 * it and otherwise by the CJK face. Metrics are in em, so they scale with any font size. The last
 * test changes the library's search path and has to restore it.
 */
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include "engine/kernel/Exceptions.h"

namespace engine::text {
namespace {

TEST(FontTest, DefaultFontMeasuresLatinWithDejaVuAndChineseWithTheCjkFace) {
    const auto font = FontLibrary::Default();
    ASSERT_EQ(font->faceCount(), 2);
    EXPECT_EQ(font->face(0).familyName(), "DejaVu Sans");
    EXPECT_EQ(font->face(1).familyName(), "WenQuanYi Micro Hei");

    const Font::Glyph& a = font->GetGlyph(U'a');
    EXPECT_EQ(a.face, 0);
    EXPECT_NEAR(a.metrics.advance, 1255.0f / 2048, 1e-6f);  // DejaVu Sans "a": 1255 units of 2048

    const Font::Glyph& zh = font->GetGlyph(U'\u4F60');  // 你
    EXPECT_EQ(zh.face, 1);
    EXPECT_NE(zh.index, 0u);
    EXPECT_NEAR(zh.metrics.advance, 1.0f, 1e-6f);  // full-width: one em
    EXPECT_GT(zh.metrics.width, 0.5f);

    // Cyrillic is DejaVu's own.
    EXPECT_EQ(font->GetGlyph(U'\u0416').face, 0);
}

TEST(FontTest, KerningAndMissingGlyphs) {
    const auto font = FontLibrary::Default();
    // Kerning is looked up within one face: "A" and "V" share one, while a pair from two faces
    // gets 0.
    EXPECT_LT(font->Kerning(font->GetGlyph(U'A'), font->GetGlyph(U'V')), 0);
    EXPECT_EQ(font->Kerning(font->GetGlyph(U'A'), font->GetGlyph(U'\u4F60')), 0);

    // A character no face has is the missing-glyph box: it still takes room.
    const Font::Glyph& missing = font->GetGlyph(U'\U000E0100');
    // Index 0 is the missing-glyph box, so HasGlyph, not a returned glyph, tells whether a
    // character is covered.
    EXPECT_EQ(missing.index, 0u);
    EXPECT_GT(missing.metrics.advance, 0.3f);
    EXPECT_FALSE(font->HasGlyph(U'\U000E0100'));
}

TEST(FontTest, MissingFontFilesAndUnknownNamesAreClearErrors) {
    FontLibrary::SetSearchPath({"/nonexistent/fonts-a", "/nonexistent/fonts-b"});
    try {
        FontLibrary::Default();
        ADD_FAILURE() << "a missing font loaded";
    } catch (const FileNotFoundException& error) {
        EXPECT_EQ(error.Message(),
                  "Font file \"DejaVuSans.ttf\" was not found in: /nonexistent/fonts-a, "
                  "/nonexistent/fonts-b");
    }
    // The search path is shared by the whole process; without the reset, the default font could
    // not be found below.
    FontLibrary::ResetSearchPath();
    EXPECT_THROW(FontLibrary::Get("Comic Serif"), ArgumentException);
    // Compares pointers: repeated calls hand out the same font object.
    EXPECT_EQ(FontLibrary::Default(), FontLibrary::Default());
}

}  // namespace
}  // namespace engine::text
