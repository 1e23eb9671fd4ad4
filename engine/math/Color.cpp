/*
 * Blends colours component by component, alpha included, and formats them as text with three
 * decimals.
 */
#include "engine/math/Color.h"

#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {

Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

// A t outside 0..1 extrapolates: from 0 to 1 at t = 2 gives 2.
Color Color::LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::string Color::ToString() const {
    char text[128];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return text;
}

}  // namespace engine
