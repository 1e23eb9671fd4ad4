// What one resize hands to its worker task: the source image, the rectangle of it to read and the
// size of the result. Any thread: a plain value.
#pragma once

#include <cstdint>

#include "core/util/DecodedImage.h"

namespace corvalin {

// An integer rectangle in pixels: x and y count from the first pixel of the first stored row.
struct PixelRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct GetResizedParams {
    DecodedImage Img;
    PixelRect SourceRect;
    PixelSize ResultSize;
};

}  // namespace corvalin
