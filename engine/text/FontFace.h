// One face of a font file, read through FreeType. Metrics are taken in font units (no hinting, no
// scaling) and handed out in em, so that everything measured with them scales linearly with a
// label's font size. Main thread only: FreeType faces are not safe to share between threads.
#pragma once

#include <memory>
#include <string>

namespace engine::text {

// Metrics of one glyph in em (1 em = the font size), y up from the baseline.
struct GlyphMetrics {
    float advance = 0;   // pen advance to the next glyph
    float bearingX = 0;  // pen position to the left edge of the ink
    float width = 0;     // width of the ink (0 for white space)
    float bearingY = 0;  // baseline to the top of the ink
    float height = 0;    // height of the ink
};

class FontFace {
public:
    // Opens face `faceIndex` of the file (collections such as .ttc hold several). Throws
    // engine::IOException naming the file when FreeType cannot read it.
    static std::unique_ptr<FontFace> Open(const std::string& path, int faceIndex = 0);
    // Same from font bytes in memory (an asset pack's font), kept alive by the face; `name` stands
    // for the path in messages.
    static std::unique_ptr<FontFace> OpenMemory(std::shared_ptr<const std::string> bytes, std::string name,
                                                int faceIndex = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return _path; }
    std::string familyName() const;

    // The glyph for a character, 0 (the face's missing-glyph box) when the face has none.
    unsigned GlyphIndex(char32_t character) const;
    GlyphMetrics Metrics(unsigned glyphIndex) const;
    // Horizontal kerning between two glyphs of this face, in em; 0 for a face without kerning.
    float Kerning(unsigned left, unsigned right) const;

    // Line metrics in em: ascender above the baseline (> 0), descender below it (< 0), and the
    // distance from one baseline to the next.
    float ascender() const { return _ascender; }
    float descender() const { return _descender; }
    float lineHeight() const { return _lineHeight; }

private:
    struct Handle;
    FontFace(std::string path, std::unique_ptr<Handle> handle);

    std::string _path;
    std::unique_ptr<Handle> _handle;
    float _unitsPerEm = 1;
    float _ascender = 0;
    float _descender = 0;
    float _lineHeight = 0;
    bool _hasKerning = false;
};

}  // namespace engine::text
