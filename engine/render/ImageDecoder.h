// PNG, JPEG and GIF bytes to pixels, bounded in size. Any thread: no shared state except the pixel
// limit, which is atomic.
//
// Decoding is bounded: the width and height are read from the header first, and an image with more
// pixels than pixelLimit() is refused before any pixel memory is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class ImageFileType { Unknown, Png, Jpeg, Gif };

struct ImageHeader {
    ImageFileType type = ImageFileType::Unknown;
    int width = 0;
    int height = 0;
    int channels = 0;  // as encoded: 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
};

// Pixels with the rows in the file's order (top row first) and the channels of a pixel in
// consecutive bytes.
struct DecodedPixels {
    int width = 0;
    int height = 0;
    int channels = 0;
    int sourceChannels = 0;
    std::vector<std::uint8_t> data;
};

class ImageDecoder {
public:
    static constexpr std::uint64_t DefaultPixelLimit = 8192ull * 8192ull;

    static void SetPixelLimit(std::uint64_t maxPixels);
    static std::uint64_t pixelLimit();

    // The file type by its signature.
    static ImageFileType Sniff(std::span<const std::uint8_t> bytes);
    // Reads the header only; nothing for bytes that are not a PNG, JPEG or GIF header.
    static std::optional<ImageHeader> ReadHeader(std::span<const std::uint8_t> bytes);

    // Decodes a PNG, a JPEG or the first frame of a GIF into desiredChannels per pixel (1 to 4), or the
    // source's own count for 0. Nothing, with the reason in *error, for bytes that cannot be decoded
    // (truncated, corrupt, unknown type) or an image over the pixel limit.
    static std::optional<DecodedPixels> Decode(std::span<const std::uint8_t> bytes, int desiredChannels,
                                               std::string* error = nullptr);
};

}  // namespace engine
