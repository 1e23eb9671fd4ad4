// Pictures made by tests, so no picture file from elsewhere is needed. Any thread.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// A JPEG (quality 95) of width x height pixels, all of one RGB colour.
std::string SolidJpeg(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace testsupport
