/*
 * Decodes encoded pictures to RGBA, reads a picture file's size and writes PNG files. DecodeRgba
 * and ReadImageSize both start from ImageDecoder::ReadHeader, and the decoder gets its pixel
 * buffer only after the header has passed two size checks. WritePng goes through libpng's
 * simplified API instead.
 */
#include "android/support/ImageCodec.h"

#include <png.h>

#include <fstream>
#include <iterator>

#include "engine/render/ImageDecoder.h"

namespace android_side {

std::optional<RgbaImage> DecodeRgba(const std::vector<std::uint8_t>& encoded, std::int64_t maxPixels,
                                    bool bottomRowFirst, std::string* error) {
    std::string reason;
    std::optional<engine::ImageHeader> header = engine::ImageDecoder::ReadHeader(encoded, &reason);
    if (!header || !engine::ImageDecoder::CheckLimit(*header, &reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    // One factor is widened before the multiplication, since 65536 x 65536 is 4294967296 and would
    // overflow 32 bits.
    if (std::int64_t{header->width} * header->height > maxPixels) {
        if (error) *error = "image of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                            " pixels is over the limit of " + std::to_string(maxPixels) + " pixels";
        return std::nullopt;
    }
    RgbaImage image;
    image.width = header->width;
    image.height = header->height;
    // The buffer is sized from the header, 4 bytes a pixel: 100 x 50 needs 20000 bytes.
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    auto order = bottomRowFirst ? engine::RowOrder::BottomFirst : engine::RowOrder::TopFirst;
    if (!engine::ImageDecoder::DecodeInto(encoded, *header, 4, image.pixels, order, error)) return std::nullopt;
    return image;
}

std::optional<ImageSize> ReadImageSize(const std::string& path) {
    // The whole file: a PNG's header is only trusted once every chunk is seen to fit in the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::optional<engine::ImageHeader> header = engine::ImageDecoder::ReadHeader(bytes);
    if (!header) return std::nullopt;
    return ImageSize{header->width, header->height};
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    png_image writer{};
    writer.version = PNG_IMAGE_VERSION;
    writer.width = static_cast<png_uint_32>(image.width);
    writer.height = static_cast<png_uint_32>(image.height);
    writer.format = PNG_FORMAT_RGBA;
    // The first 0 keeps the samples as they are and the second, the row stride, means rows without
    // padding, so pixels must hold width x height x 4 bytes.
    bool ok = png_image_write_to_file(&writer, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&writer);
    return ok;
}

}  // namespace android_side
