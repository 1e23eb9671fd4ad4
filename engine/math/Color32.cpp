/*
 * Converts float colours to bytes by rounding, and blends byte colours by truncating.
 */
#include "engine/math/Color32.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

uint8_t ToByte(float component) {
    // Clamping first keeps the result within a byte; 0.5 gives 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(component) * 255.0f));
}

uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
    // b - a is computed as int, so falling components work: 10 to 0 at 0.25 gives 7.5, cut to 7.
    return static_cast<uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

}  // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = Mathf::Clamp01(t);
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

std::string Color32::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%d, %d, %d, %d)", r, g, b, a);
    return text;
}

}  // namespace engine
