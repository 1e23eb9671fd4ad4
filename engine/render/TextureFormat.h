// Pixel formats and sampling modes of textures. Any thread: plain values.
#pragma once

#include <cstddef>

namespace engine {

// Byte layouts of one pixel: RGBA32 is r, g, b, a; ARGB32 is a, r, g, b; RGB24 is r, g, b; RG16 is
// r, g; R8 is r alone; RGB565 is one little-endian 16-bit word, r in the top 5 bits, g in the middle
// 6, b in the low 5.
enum class TextureFormat { R8, RG16, RGB24, RGBA32, ARGB32, RGB565 };

enum class FilterMode { Point, Bilinear, Trilinear };

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

inline std::size_t BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8: return 1;
        case TextureFormat::RG16:
        case TextureFormat::RGB565: return 2;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32: return 4;
    }
    return 4;
}

const char* ToString(TextureFormat format);

}  // namespace engine
