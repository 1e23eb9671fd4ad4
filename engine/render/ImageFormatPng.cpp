// PNG over libpng. libpng reports errors by longjmp: the functions that call into it hold only
// trivially destructible locals, and everything with a destructor lives in their callers.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/render/ImageFormats.h"

namespace engine::image_formats {
namespace {

constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFFu;  // the format's own bound
constexpr png_alloc_size_t MAX_ANCILLARY_CHUNK = 8u << 20;  // text, colour profile, ...

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
    char error[256];
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->offset) png_error(png, "the file ends inside a chunk");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

void OnError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
    std::snprintf(reader->error, sizeof reader->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // ancillary trouble; the pixels still decode

// Reads the image, whose pixels expand to `native` channels, as `outChannels` per pixel (any count
// the file's own kind gives without a colour-to-grey step) into `rows`, top row first.
bool Run(Reader* reader, int native, int outChannels, png_bytep* rows, png_uint_32 width, png_uint_32 height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reader, OnError, OnWarning);
    if (!png) {
        std::snprintf(reader->error, sizeof reader->error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(reader->error, sizeof reader->error, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, reader, ReadBytes);
    png_set_user_limits(png, width, height);
    png_set_chunk_malloc_max(png, MAX_ANCILLARY_CHUNK);
    png_read_info(png, info);
    int colour = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    bool grey = native <= 2;
    bool alpha = native == 2 || native == 4;
    bool wantGrey = outChannels <= 2;
    bool wantAlpha = outChannels == 2 || outChannels == 4;
    if (grey && !wantGrey) png_set_gray_to_rgb(png);
    if (!alpha && wantAlpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    if (alpha && !wantAlpha) png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height ||
        png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * static_cast<png_size_t>(outChannels)) {
        std::snprintf(reader->error, sizeof reader->error, "unexpected row layout");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::optional<ImageHeader> ReadPngHeader(std::span<const std::uint8_t> bytes, std::string& error) {
    // Walks every chunk: each must lie whole inside the file, and the image must end with IEND.
    std::size_t offset = 8;
    ImageHeader header{ImageFileType::Png};
    int colour = -1;
    bool transparency = false;
    bool seenData = false;
    while (true) {
        if (bytes.size() - offset < 12) {
            error = "the file ends before its IEND chunk";
            return std::nullopt;
        }
        std::uint32_t length = BigEndian32(bytes.data() + offset);
        std::string type(reinterpret_cast<const char*>(bytes.data()) + offset + 4, 4);
        if (length > MAX_CHUNK_LENGTH || length > bytes.size() - offset - 12) {
            error = "chunk '" + type + "' declares " + std::to_string(length) + " bytes but the file holds only " +
                    std::to_string(bytes.size() - offset - 12) + " more";
            return std::nullopt;
        }
        const std::uint8_t* data = bytes.data() + offset + 8;
        if (offset == 8) {
            if (type != "IHDR" || length != 13) {
                error = "the file does not start with an IHDR chunk";
                return std::nullopt;
            }
            std::uint32_t width = BigEndian32(data);
            std::uint32_t height = BigEndian32(data + 4);
            if (width == 0 || height == 0 || width > MAX_CHUNK_LENGTH || height > MAX_CHUNK_LENGTH) {
                error = "bad image size " + std::to_string(width) + " x " + std::to_string(height);
                return std::nullopt;
            }
            header.width = static_cast<int>(width);
            header.height = static_cast<int>(height);
            colour = data[9];
        }
        // libpng honours a transparency chunk only before the image data, and only for these kinds.
        if (type == "IDAT") seenData = true;
        if (type == "tRNS" && !seenData && (colour == 0 || colour == 2 || colour == 3)) transparency = true;
        offset += 12 + static_cast<std::size_t>(length);
        if (type == "IEND") break;
    }
    switch (colour) {
        case 0: header.channels = transparency ? 2 : 1; break;
        case 2: header.channels = transparency ? 4 : 3; break;
        case 3: header.channels = transparency ? 4 : 3; break;
        case 4: header.channels = 2; break;
        case 6: header.channels = 4; break;
        default: error = "unknown colour type " + std::to_string(colour); return std::nullopt;
    }
    return header;
}

bool DecodePng(std::span<const std::uint8_t> bytes, const ImageHeader& header, const PixelSink& sink, std::string& error) {
    Reader reader{bytes.data(), bytes.size(), 0, {}};
    // Colour to grey is done here, with the weights the engine has always used; libpng's own
    // conversion rounds otherwise. That one case decodes into a buffer of its own first.
    bool toGrey = sink.channels <= 2 && header.channels >= 3;
    int outChannels = toGrey ? header.channels : sink.channels;
    std::vector<std::uint8_t> colour;
    if (toGrey) colour.resize(static_cast<std::size_t>(header.width) * header.height * outChannels);
    std::vector<png_bytep> rows(static_cast<std::size_t>(header.height));
    std::size_t stride = static_cast<std::size_t>(header.width) * outChannels;
    for (int y = 0; y < header.height; ++y) rows[y] = toGrey ? colour.data() + y * stride : sink.Row(y);
    if (!Run(&reader, header.channels, outChannels, rows.data(), static_cast<png_uint_32>(header.width),
             static_cast<png_uint_32>(header.height))) {
        error = reader.error;
        return false;
    }
    if (toGrey) {
        for (int y = 0; y < header.height; ++y) ConvertRow(rows[y], outChannels, sink.Row(y), sink.channels, header.width);
    }
    return true;
}

}  // namespace engine::image_formats
