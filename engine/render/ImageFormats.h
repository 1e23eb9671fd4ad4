// The per-format readers behind ImageDecoder (PNG over libpng, JPEG over libjpeg-turbo, GIF over
// giflib); internal to engine/render. Any thread: each call has its own library state.
//
// Every reader checks the file's structure from its header before a library sees it: a chunk or
// segment that declares more bytes than the file holds is an error, so nothing is ever sized by a
// length the file cannot back. Decoders write into the caller's rows and allocate at most one row
// of their own, bar the one case noted at DecodePng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/ImageDecoder.h"

namespace engine::image_formats {

// The caller's pixel memory: `height` rows of width x channels bytes, top or bottom row first.
struct PixelSink {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    bool bottomRowFirst = false;

    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(channels); }
    // Row y of the image, counted from its top.
    std::uint8_t* Row(int y) const {
        return data + static_cast<std::size_t>(bottomRowFirst ? height - 1 - y : y) * RowBytes();
    }
};

// Nothing, with the reason in `error`, for a damaged or unsupported file.
std::optional<ImageHeader> ReadPngHeader(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<ImageHeader> ReadJpegHeader(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<ImageHeader> ReadGifHeader(std::span<const std::uint8_t> bytes, std::string& error);

// Decode the whole image (a GIF's first frame) into `sink`, whose size is the header's. False,
// with the reason in `error`, when the data is damaged or cut short. A colour PNG asked for grey
// is decoded whole into a buffer of its own first (interlaced rows arrive in passes).
bool DecodePng(std::span<const std::uint8_t> bytes, const ImageHeader& header, const PixelSink& sink, std::string& error);
bool DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageHeader& header, const PixelSink& sink, std::string& error);
bool DecodeGif(std::span<const std::uint8_t> bytes, const ImageHeader& header, const PixelSink& sink, std::string& error);

// One row of `width` pixels from `from` to `to` channels (1 grey, 2 grey + alpha, 3 RGB, 4 RGBA):
// grey is (77 R + 150 G + 29 B) / 256, a missing alpha is 255, grey spreads to R, G and B.
void ConvertRow(const std::uint8_t* in, int from, std::uint8_t* out, int to, int width);

}  // namespace engine::image_formats
