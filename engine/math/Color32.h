// An RGBA colour of four bytes, the pixel layout of RGBA32 textures.
// Any thread: a plain value.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Components clamped to 0..1 and rounded to the nearest byte.
    Color32(Color c);
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // t clamped to 0..1; each component is truncated towards zero, as the engine does.
    static Color32 Lerp(Color32 a, Color32 b, float t);

    std::string ToString() const;
};

inline bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline bool operator!=(Color32 x, Color32 y) { return !(x == y); }

}  // namespace engine
