// A decoded picture passed between the Android bitmap decoder, the resize and the 4 x 4 slicing: its
// size, its channels and its pixel bytes (row-major, rows in stored order, the channels of a pixel in
// consecutive bytes). Copies share one pixel array. Any thread: a plain value; whoever shares the
// array with a running resize leaves it unchanged until the resize has settled.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace corvalin {

struct DecodedImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Bytes per pixel in Data.
    std::int32_t Channels = 0;
    // The channel count of the encoded source.
    std::int32_t SourceChannels = 0;
    // Width x Height x Channels bytes; null for an image without pixels.
    std::shared_ptr<std::vector<std::uint8_t>> Data;
};

}  // namespace corvalin
