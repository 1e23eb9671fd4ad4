// How a dimmed panel fades: the seconds a fade takes and the group alpha at its two ends. Any
// thread: a plain value.
#pragma once

namespace corvalin {

struct FadeCanvasParams {
    float FadeTime = 1;
    float MinCanvasAlpha = 0.2f;
    float MaxCanvasAlpha = 1;
};

}  // namespace corvalin
