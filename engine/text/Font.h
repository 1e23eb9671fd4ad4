// A font as labels use it: an ordered list of faces, the first one primary (its line metrics set the
// line geometry) and the others fallbacks, chosen per character: a character takes the first face
// that has a glyph for it, so Chinese text in a Latin label is measured by the CJK face. A character
// that no face has is measured as the primary face's missing-glyph box, never as zero width.
// Glyph metrics are cached per character. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine::text {

class Font {
public:
    struct Glyph {
        int face = 0;         // index of the face that supplies it
        unsigned index = 0;   // glyph index in that face; 0 = missing-glyph box
        GlyphMetrics metrics; // in em
    };

    // `faces` must not be empty.
    Font(std::string name, std::vector<std::unique_ptr<FontFace>> faces);

    const std::string& name() const { return _name; }
    int faceCount() const { return static_cast<int>(_faces.size()); }
    const FontFace& face(int index) const { return *_faces.at(static_cast<std::size_t>(index)); }

    const Glyph& GetGlyph(char32_t character);
    // Kerning between two neighbouring glyphs in em; 0 when they come from different faces.
    float Kerning(const Glyph& left, const Glyph& right) const;
    bool HasGlyph(char32_t character) { return GetGlyph(character).index != 0; }

    float ascender() const { return _faces.front()->ascender(); }
    float descender() const { return _faces.front()->descender(); }
    float lineHeight() const { return _faces.front()->lineHeight(); }

private:
    Glyph Lookup(char32_t character) const;

    std::string _name;
    std::vector<std::unique_ptr<FontFace>> _faces;
    std::array<Glyph, 128> _ascii{};
    std::array<bool, 128> _asciiLoaded{};
    std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace engine::text
