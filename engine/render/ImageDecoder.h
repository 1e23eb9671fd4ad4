// PNG, JPEG and GIF bytes to pixels, bounded in size, on libraries made for hostile input (libpng,
// libjpeg-turbo, giflib). Any thread: no shared state except the pixel limit, which is atomic.
//
// Decoding is bounded: the header is read and the file's structure checked first (a chunk or
// segment that declares more than the file holds is an error), and an image with more pixels than
// pixelLimit() is refused before any pixel memory is allocated. Errors are plain texts for a log.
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
    int channels = 0;  // as decoded by default: 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA (a GIF is 4)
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

enum class RowOrder { TopFirst, BottomFirst };

class ImageDecoder {
public:
    static constexpr std::uint64_t DefaultPixelLimit = 8192ull * 8192ull;

    static void SetPixelLimit(std::uint64_t maxPixels);
    static std::uint64_t pixelLimit();

    // The file type by its signature.
    static ImageFileType Sniff(std::span<const std::uint8_t> bytes);
    // Reads the header only; nothing for bytes that are not a well-formed PNG, JPEG or GIF header
    // (with the reason in *error).
    static std::optional<ImageHeader> ReadHeader(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    // Decodes a PNG, a JPEG or the first frame of a GIF into desiredChannels per pixel (1 to 4), or the
    // source's own count for 0. Nothing, with the reason in *error, for bytes that cannot be decoded
    // (truncated, corrupt, unknown type) or an image over the pixel limit.
    static std::optional<DecodedPixels> Decode(std::span<const std::uint8_t> bytes, int desiredChannels,
                                               std::string* error = nullptr);

    // Decodes straight into the caller's memory, which holds exactly header.width x header.height x
    // channels bytes (channels 1 to 4), the header being ReadHeader's for these bytes. The caller
    // checks the pixel limit (CheckLimit) before it allocates. False, with the reason in *error,
    // when the bytes cannot be decoded; `target` may then hold part of the image.
    static bool DecodeInto(std::span<const std::uint8_t> bytes, const ImageHeader& header, int channels,
                           std::span<std::uint8_t> target, RowOrder order, std::string* error = nullptr);
    // False, with the reason in *error, when the header's image is over the pixel limit.
    static bool CheckLimit(const ImageHeader& header, std::string* error = nullptr);
};

}  // namespace engine
