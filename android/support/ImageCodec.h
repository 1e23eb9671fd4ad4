// Image files for the Java side's stand-ins: decoding (PNG, JPEG, GIF's first frame) through the
// engine's ImageDecoder, which is built on libraries made for hostile input, and writing PNGs.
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
    std::vector<std::uint8_t> pixels;  // width x height x 4, R G B A, top row first (see DecodeRgba)
};

struct ImageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Null when the bytes are no image that can be read, or one of more than maxPixels pixels (refused
// from its header, before any pixel memory); `error` gets the reason. With bottomRowFirst the rows
// come in the order in which the engine's textures take raw pixel data.
std::optional<RgbaImage> DecodeRgba(const std::vector<std::uint8_t>& encoded, std::int64_t maxPixels,
                                    bool bottomRowFirst, std::string* error);
// The picture's size from its header, without decoding it; null when it cannot be read.
std::optional<ImageSize> ReadImageSize(const std::string& path);

// Writes a PNG of `image` (top row first); false when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace android_side
