// Image decoding for the Java side's stand-ins (PNG, JPEG, GIF first frame, BMP), over stb_image.
// The stb implementation is compiled privately (static) into ImageCodec.cpp, so it cannot clash
// with any other user of stb_image in the build.
// Threads: any thread; no shared state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace android_side {

struct RgbaImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;  // width x height x 4, R G B A, top row first
};

struct ImageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Null when the bytes are no image stb_image can read; `error` gets its reason.
std::optional<RgbaImage> DecodeRgba(const std::vector<std::uint8_t>& encoded, std::string* error);
// The picture's size from its header, without decoding it; null when it cannot be read.
std::optional<ImageSize> ReadImageSize(const std::string& path);

// Writes a PNG of `image` (top row first); false when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);

// Puts the bottom row first (the order in which the engine's textures take raw pixel data).
void FlipRows(RgbaImage& image);

}  // namespace android_side
