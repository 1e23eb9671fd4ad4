/*
 * Opens one face through FreeType, from a path or from bytes in memory, and answers glyph
 * questions in em. Both open functions fill a Handle first and pass it to the private constructor
 * only after the face has loaded and proved to have outlines, so the constructor reads it without
 * further checks. The units per em cached there divide each later metric and kerning value. A
 * failed open throws, while a glyph or kerning pair that cannot be loaded yields zeros.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/kernel/Exceptions.h"

namespace engine::text {

namespace {

// The process's FreeType library, made on first use and kept to the end of the run.
FT_Library Library() {
    // If the initialiser throws, the static stays unset and the next call tries again.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw IOException("FreeType could not be initialised");
        return made;
    }();
    return library;
}

}  // namespace

struct FontFace::Handle {
    FT_Face face = nullptr;
    std::shared_ptr<const std::string> memory;  // the font's bytes, for a face opened from memory
    // This body runs before the members are destroyed, so the face is closed while the bytes it
    // reads from still exist; FreeType does not copy them.
    ~Handle() {
        if (face) FT_Done_Face(face);
    }
};

FontFace::FontFace(std::string path, std::unique_ptr<Handle> handle)
    : _path(std::move(path)), _handle(std::move(handle)) {
    const FT_Face face = _handle->face;
    // The fallback to 1 keeps the divisions finite. With 2048 units per em, an ascender of 1901
    // becomes about 0.928.
    _unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1.0f;
    _ascender = face->ascender / _unitsPerEm;
    _descender = face->descender / _unitsPerEm;
    _lineHeight = face->height / _unitsPerEm;
    if (_lineHeight <= 0) _lineHeight = _ascender - _descender;
    _hasKerning = FT_HAS_KERNING(face);
}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int faceIndex) {
    auto handle = std::make_unique<Handle>();
    if (FT_New_Face(Library(), path.c_str(), faceIndex, &handle->face) != 0) {
        // Cleared before the throw, so that the Handle destroyed by unwinding has no face to
        // release.
        handle->face = nullptr;
        throw IOException("Font file could not be read: " + path);
    }
    if (!FT_IS_SCALABLE(handle->face)) throw IOException("Font file has no outline glyphs: " + path);
    return std::unique_ptr<FontFace>(new FontFace(path, std::move(handle)));
}

std::unique_ptr<FontFace> FontFace::OpenMemory(std::shared_ptr<const std::string> bytes, std::string name,
                                               int faceIndex) {
    auto handle = std::make_unique<Handle>();
    handle->memory = std::move(bytes);
    const auto* data = reinterpret_cast<const FT_Byte*>(handle->memory->data());
    if (FT_New_Memory_Face(Library(), data, static_cast<FT_Long>(handle->memory->size()), faceIndex, &handle->face) != 0) {
        handle->face = nullptr;
        throw IOException("Font could not be read: " + name);
    }
    if (!FT_IS_SCALABLE(handle->face)) throw IOException("Font has no outline glyphs: " + name);
    return std::unique_ptr<FontFace>(new FontFace(std::move(name), std::move(handle)));
}

std::string FontFace::familyName() const {
    const char* name = _handle->face->family_name;
    return name ? name : "";
}

unsigned FontFace::GlyphIndex(char32_t character) const {
    return FT_Get_Char_Index(_handle->face, character);
}

GlyphMetrics FontFace::Metrics(unsigned glyphIndex) const {
    GlyphMetrics metrics;
    if (FT_Load_Glyph(_handle->face, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        return metrics;
    }
    // This refers to the face's single glyph slot, which the next load overwrites, so the values
    // are copied out at once.
    const FT_Glyph_Metrics& m = _handle->face->glyph->metrics;
    metrics.advance = m.horiAdvance / _unitsPerEm;
    metrics.bearingX = m.horiBearingX / _unitsPerEm;
    metrics.width = m.width / _unitsPerEm;
    metrics.bearingY = m.horiBearingY / _unitsPerEm;
    metrics.height = m.height / _unitsPerEm;
    return metrics;
}

float FontFace::Kerning(unsigned left, unsigned right) const {
    if (!_hasKerning || left == 0 || right == 0) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(_handle->face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0;
    return delta.x / _unitsPerEm;
}

}  // namespace engine::text
