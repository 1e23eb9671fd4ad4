/*
 * Finds the glyph for a character by asking the faces in order, and caches the answer, including a
 * missing one, so the search runs once per character.
 */
#include "engine/text/Font.h"

#include "engine/kernel/MainThread.h"

namespace engine::text {

Font::Font(std::string name, std::vector<std::unique_ptr<FontFace>> faces)
    : _name(std::move(name)), _faces(std::move(faces)) {
    ENGINE_ASSERT(!_faces.empty(), "a font needs at least one face");
}

Font::Glyph Font::Lookup(char32_t character) const {
    for (std::size_t i = 0; i < _faces.size(); ++i) {
        const unsigned index = _faces[i]->GlyphIndex(character);
        if (index != 0) return {static_cast<int>(i), index, _faces[i]->Metrics(index)};
    }
    return {0, 0, _faces.front()->Metrics(0)};
}

const Font::Glyph& Font::GetGlyph(char32_t character) {
    // Codes 0 to 127 index a flat array directly and skip hashing; 'A' is slot 65.
    if (character < 128) {
        if (!_asciiLoaded[character]) {
            _ascii[character] = Lookup(character);
            _asciiLoaded[character] = true;
        }
        return _ascii[character];
    }
    auto found = _glyphs.find(character);
    if (found == _glyphs.end()) found = _glyphs.emplace(character, Lookup(character)).first;
    // Adding entries to an unordered_map does not move existing ones, so references returned
    // earlier stay valid.
    return found->second;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    // A glyph index has meaning only within its own face.
    if (left.face != right.face) return 0;
    return _faces[static_cast<std::size_t>(left.face)]->Kerning(left.index, right.index);
}

}  // namespace engine::text
