#include "engine/render/ImageDecoder.h"

#include <atomic>
#include <climits>
#include <cstring>

// The only translation unit that compiles stb_image. It is outside code: its warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

std::atomic<std::uint64_t> g_pixelLimit{ImageDecoder::DefaultPixelLimit};

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

void ImageDecoder::SetPixelLimit(std::uint64_t maxPixels) { g_pixelLimit = maxPixels; }

std::uint64_t ImageDecoder::pixelLimit() { return g_pixelLimit.load(); }

ImageFileType ImageDecoder::Sniff(std::span<const std::uint8_t> bytes) {
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) {
        return ImageFileType::Png;
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return ImageFileType::Jpeg;
    }
    if (bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                              std::memcmp(bytes.data(), "GIF89a", 6) == 0)) {
        return ImageFileType::Gif;
    }
    return ImageFileType::Unknown;
}

std::optional<ImageHeader> ImageDecoder::ReadHeader(std::span<const std::uint8_t> bytes) {
    ImageHeader header;
    header.type = Sniff(bytes);
    if (header.type == ImageFileType::Unknown || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &header.width, &header.height,
                               &header.channels)) {
        return std::nullopt;
    }
    if (header.width <= 0 || header.height <= 0) return std::nullopt;
    return header;
}

std::optional<DecodedPixels> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, int desiredChannels,
                                                  std::string* error) {
    if (desiredChannels < 0 || desiredChannels > 4) {
        SetError(error, "channel count must be 0 to 4");
        return std::nullopt;
    }
    std::optional<ImageHeader> header = ReadHeader(bytes);
    if (!header) {
        SetError(error, "not a readable PNG, JPEG or GIF header");
        return std::nullopt;
    }
    std::uint64_t pixels = static_cast<std::uint64_t>(header->width) * static_cast<std::uint64_t>(header->height);
    if (pixels > pixelLimit()) {
        SetError(error, "image of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                            " pixels is over the limit of " + std::to_string(pixelLimit()) + " pixels");
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int sourceChannels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                             &sourceChannels, desiredChannels);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        SetError(error, std::string("cannot decode image: ") + (reason ? reason : "unknown error"));
        return std::nullopt;
    }
    DecodedPixels result;
    result.width = width;
    result.height = height;
    result.sourceChannels = sourceChannels;
    result.channels = desiredChannels == 0 ? sourceChannels : desiredChannels;
    std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(result.channels);
    result.data.assign(decoded, decoded + size);
    stbi_image_free(decoded);
    return result;
}

}  // namespace engine
