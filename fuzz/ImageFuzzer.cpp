// Image files as servers and the phone's storage hand them over, through the engine's image
// decoding: the header read alone, and a full decode to the source's channels and to RGBA. A
// decoded image has the header's size, the pixels its size and channels call for, and never more
// pixels than the limit (kept small here, so that no input spends the run allocating).
#include <cstdint>
#include <string>

#include "engine/render/ImageDecoder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool limited = [] {
        engine::ImageDecoder::SetPixelLimit(1024 * 1024);
        return true;
    }();
    (void)limited;
    auto bytes = fuzzsupport::Bytes(data, size);
    (void)engine::ImageDecoder::Sniff(bytes);
    auto header = engine::ImageDecoder::ReadHeader(bytes);
    for (int channels : {0, 4}) {
        std::string error;
        auto pixels = engine::ImageDecoder::Decode(bytes, channels, &error);
        if (!pixels) {
            fuzzsupport::FuzzCheck(!error.empty(), "a refused image says why");
            continue;
        }
        fuzzsupport::FuzzCheck(header.has_value(), "a decoded image has a header");
        fuzzsupport::FuzzCheck(pixels->width == header->width && pixels->height == header->height,
                               "a decoded image has its header's size");
        const auto count = static_cast<std::uint64_t>(pixels->width) * static_cast<std::uint64_t>(pixels->height);
        fuzzsupport::FuzzCheck(count <= engine::ImageDecoder::pixelLimit(), "a decoded image is within the limit");
        fuzzsupport::FuzzCheck(pixels->data.size() == count * static_cast<std::uint64_t>(pixels->channels),
                               "a decoded image has all its pixels");
        fuzzsupport::FuzzCheck(channels == 0 || pixels->channels == channels, "the channels asked for");
    }
    return 0;
}
