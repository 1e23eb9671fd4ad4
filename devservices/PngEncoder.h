// PNG encoding of the pictures the stand-in services draw on request. Any thread: a pure function.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devservices {

// `rgba` holds width x height pixels of four bytes, rows from the top. Throws std::runtime_error
// when the encoder fails or the buffer does not match the size.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace devservices
