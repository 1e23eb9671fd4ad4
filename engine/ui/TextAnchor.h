// Where content sits inside a rectangle: text in a label, children in a layout group. The value
// divided by 3 is the row (upper, middle, lower), modulo 3 the column (left, center, right).
// Any thread: plain value.
#pragma once

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

}  // namespace engine
