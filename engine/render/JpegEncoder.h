// RGB pictures to baseline JPEG bytes over libjpeg-turbo, a row at a time, so a large picture never
// needs its whole pixel memory. Any thread: each call has its own library state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// `fillRow(y, row)` writes row y (top first) of `width` RGB pixels into `row`. `quality` is 1 to 100.
// Empty when the library fails (out of memory).
std::string EncodeJpeg(int width, int height, int quality,
                       const std::function<void(int y, std::uint8_t* row)>& fillRow);

}  // namespace engine
