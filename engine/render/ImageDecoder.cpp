/*
 * Turns image bytes into pixels in stages: the signature picks the format, that format's reader
 * yields a header, the size is held against the limit, and only then is memory allocated and the
 * format's decoder run. Decode goes through all the stages. A caller with its own buffer calls
 * ReadHeader, CheckLimit and DecodeInto in that order. ConvertRow, at the end, changes the channel
 * count of a row for the GIF and JPEG decoders.
 */
#include "engine/render/ImageDecoder.h"

#include <atomic>
#include <cstring>

#include "engine/render/ImageFormats.h"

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
    // The size is tested first, so short or empty input never reaches the comparison.
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) {
        return ImageFileType::Png;
    }
    // The start-of-image marker plus the FF that opens the next marker.
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return ImageFileType::Jpeg;
    }
    if (bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                              std::memcmp(bytes.data(), "GIF89a", 6) == 0)) {
        return ImageFileType::Gif;
    }
    return ImageFileType::Unknown;
}

std::optional<ImageHeader> ImageDecoder::ReadHeader(std::span<const std::uint8_t> bytes, std::string* error) {
    std::string reason;
    std::optional<ImageHeader> header;
    switch (Sniff(bytes)) {
        case ImageFileType::Png: header = image_formats::ReadPngHeader(bytes, reason); break;
        case ImageFileType::Jpeg: header = image_formats::ReadJpegHeader(bytes, reason); break;
        case ImageFileType::Gif: header = image_formats::ReadGifHeader(bytes, reason); break;
        case ImageFileType::Unknown: reason = "not a PNG, JPEG or GIF file"; break;
    }
    // Written on failure only; on success *error keeps what it held.
    if (!header) SetError(error, reason);
    return header;
}

bool ImageDecoder::CheckLimit(const ImageHeader& header, std::string* error) {
    // Widened before multiplying: 65535 x 65535 is 4294836225, which does not fit an int.
    std::uint64_t pixels = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    if (pixels <= pixelLimit()) return true;
    SetError(error, "image of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                        " pixels is over the limit of " + std::to_string(pixelLimit()) + " pixels");
    return false;
}

bool ImageDecoder::DecodeInto(std::span<const std::uint8_t> bytes, const ImageHeader& header, int channels,
                              std::span<std::uint8_t> target, RowOrder order, std::string* error) {
    image_formats::PixelSink sink{target.data(), header.width, header.height, channels, order == RowOrder::BottomFirst};
    // The sink carries a pointer but no size, so this is the one place where the buffer is held
    // against the image: 10 x 4 pixels of 3 channels need exactly 120 bytes. The sign tests come
    // before the cast of the height.
    if (channels < 1 || channels > 4 || header.width <= 0 || header.height <= 0 ||
        target.size() != sink.RowBytes() * static_cast<std::size_t>(header.height)) {
        SetError(error, "the pixel buffer does not match the image");
        return false;
    }
    std::string reason;
    bool ok = false;
    switch (header.type) {
        case ImageFileType::Png: ok = image_formats::DecodePng(bytes, header, sink, reason); break;
        case ImageFileType::Jpeg: ok = image_formats::DecodeJpeg(bytes, header, sink, reason); break;
        case ImageFileType::Gif: ok = image_formats::DecodeGif(bytes, header, sink, reason); break;
        case ImageFileType::Unknown: reason = "not a PNG, JPEG or GIF file"; break;
    }
    if (!ok) SetError(error, "cannot decode image: " + reason);
    return ok;
}

std::optional<DecodedPixels> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, int desiredChannels,
                                                  std::string* error) {
    if (desiredChannels < 0 || desiredChannels > 4) {
        SetError(error, "channel count must be 0 to 4");
        return std::nullopt;
    }
    std::string reason;
    std::optional<ImageHeader> header = ReadHeader(bytes, &reason);
    if (!header) {
        SetError(error, "not a readable PNG, JPEG or GIF header: " + reason);
        return std::nullopt;
    }
    if (!CheckLimit(*header, error)) return std::nullopt;
    DecodedPixels result;
    result.width = header->width;
    result.height = header->height;
    result.sourceChannels = header->channels;
    // With 0, a grey JPEG gives 1 channel and a GIF gives 4.
    result.channels = desiredChannels == 0 ? header->channels : desiredChannels;
    result.data.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height) *
                       static_cast<std::size_t>(result.channels));
    // A failure part of the way through discards the partly filled pixels with result.
    if (!DecodeInto(bytes, *header, result.channels, result.data, RowOrder::TopFirst, error)) return std::nullopt;
    return result;
}

namespace image_formats {

// Reads 1 or 2 channels as grey with optional alpha, and 3 or 4 as RGB with optional alpha. Grey
// is repeated into r, g and b, and a missing alpha becomes 255.
void ConvertRow(const std::uint8_t* in, int from, std::uint8_t* out, int to, int width) {
    for (int x = 0; x < width; ++x, in += from, out += to) {
        std::uint8_t r = in[0];
        std::uint8_t g = from >= 3 ? in[1] : in[0];
        std::uint8_t b = from >= 3 ? in[2] : in[0];
        std::uint8_t a = from == 2 ? in[1] : from == 4 ? in[3] : 255;
        // The weights add up to 256, so the shift divides by their sum: white stays 255, and pure
        // red gives 255 * 77 >> 8 = 76.
        std::uint8_t grey = from <= 2 ? in[0] : static_cast<std::uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
        switch (to) {
            case 1: out[0] = grey; break;
            case 2: out[0] = grey; out[1] = a; break;
            case 3: out[0] = r; out[1] = g; out[2] = b; break;
            default: out[0] = r; out[1] = g; out[2] = b; out[3] = a; break;
        }
    }
}

}  // namespace image_formats
}  // namespace engine
