// JPEG over libjpeg-turbo. The library reports fatal errors by longjmp: the function that calls
// into it holds only trivially destructible locals. Its messages never reach standard error.
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/ImageFormats.h"
#include "engine/render/JpegEncoder.h"

namespace engine::image_formats {
namespace {

// Carries a failure out of the library's callbacks to the code that called it, for decoding and
// encoding alike.
struct ErrorState {
    jpeg_error_mgr manager;  // first: libjpeg hands the manager back as its own pointer
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// The text is formatted before the jump, because the code jumped to destroys info. The library
// requires that this handler does not return.
void OnFatal(j_common_ptr info) {
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

// Warnings (level -1) of damaged data are survivable, bar the end of the file inside the image:
// libjpeg would fill the rest with grey and call it done.
void OnMessage(j_common_ptr info, int level) {
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    // Only noted here, since the library carries on after a warning; Run looks at the flag after
    // each row.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) state->truncated = true;
}

void Silent(j_common_ptr) {}

// Multiplies two bytes as fractions of 255, rounded and without a division: 255 with 255 stays
// 255, and 200 with 128 gives 100.
std::uint8_t Blinn(std::uint8_t x, std::uint8_t y) {
    unsigned t = unsigned{x} * y + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Borrowed pointers and plain numbers, so a longjmp out of Run leaves no destructor skipped.
// DecodeJpeg owns the scratch row and keeps it alive for the call.
struct Job {
    const std::uint8_t* data;
    std::size_t size;
    const PixelSink* sink;
    std::uint8_t* scratch;    // one row of width x 4 bytes
    std::size_t memoryLimit;  // for the library's own buffers (a progressive file's coefficients)
};

bool Run(const Job& job, ErrorState* state) {
    jpeg_decompress_struct info{};
    // This fills in every handler with the library's defaults, so the replacements have to come
    // after it.
    info.err = jpeg_std_error(&state->manager);
    state->manager.error_exit = OnFatal;
    state->manager.emit_message = OnMessage;
    state->manager.output_message = Silent;
    state->truncated = false;
    // Set before the first library call that can fail. Control comes back here from OnFatal with
    // the message already written; info starts zeroed, so it can be destroyed even if its creation
    // failed.
    if (setjmp(state->jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Comes after the creation, which sets up info.mem.
    info.mem->max_memory_to_use = static_cast<long>(job.memoryLimit);
    jpeg_mem_src(&info, job.data, static_cast<unsigned long>(job.size));
    jpeg_read_header(&info, TRUE);
    const PixelSink& sink = *job.sink;
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Grey from a YCbCr file is its Y channel as stored, as the engine has always given it.
    bool lumaOnly = sink.channels <= 2 && info.jpeg_color_space == JCS_YCbCr;
    // The channels per pixel that ConvertRow receives. CMYK counts as 3 because the loop below
    // folds it into RGB first.
    int native = info.num_components == 1 || lumaOnly ? 1 : 3;
    info.out_color_space = native == 1 ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    // A frame wider or higher than the header said would overrun the rows laid out for the sink.
    if (static_cast<int>(info.output_width) != sink.width || static_cast<int>(info.output_height) != sink.height) {
        std::snprintf(state->message, sizeof state->message, "the frame size differs from the header's");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // When the library's output already has the sink's layout, rows are decoded in place. CMYK
    // arrives as 4 bytes per pixel and always goes through the scratch row.
    bool direct = !cmyk && sink.channels == native;
    while (info.output_scanline < info.output_height) {
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = direct ? sink.Row(y) : job.scratch;
        jpeg_read_scanlines(&info, &row, 1);
        // A progressive file is read in full by jpeg_start_decompress, so its flag may already be
        // set at the first row.
        if (state->truncated) {
            std::snprintf(state->message, sizeof state->message, "the file ends inside the image data");
            jpeg_destroy_decompress(&info);
            return false;
        }
        if (direct) continue;
        if (cmyk) {
            // Stored inverted (as Adobe writes them): colour times black gives R, G and B.
            for (int x = 0; x < sink.width; ++x) {
                // The row shrinks in place from 4 to 3 bytes per pixel. Pixel 2 is read from byte
                // 8 and written from byte 6, so a write never reaches a byte still to be read.
                std::uint8_t* p = job.scratch + 4 * x;
                std::uint8_t* q = job.scratch + 3 * x;
                std::uint8_t k = p[3];
                q[0] = Blinn(p[0], k);
                q[1] = Blinn(p[1], k);
                q[2] = Blinn(p[2], k);
            }
        }
        ConvertRow(job.scratch, native, sink.Row(y), sink.channels, sink.width);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

// Start and end of image, the restart markers D0 to D7 and 01 stand alone; the other markers are
// followed by a two-byte length.
bool HasLength(std::uint8_t marker) {
    return !(marker == 0xD8 || marker == 0xD9 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7));
}

// C4, C8 and CC lie in the frame header range but do not start a frame: they are Huffman tables, a
// reserved code and arithmetic coding conditions.
bool IsFrameStart(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

std::optional<ImageHeader> ReadJpegHeader(std::span<const std::uint8_t> bytes, std::string& error) {
    // Walks the segments up to the first scan: each must lie whole inside the file.
    ImageHeader header{ImageFileType::Jpeg};
    // Starts behind the FF D8 that Sniff matched. With fewer than 2 bytes the unsigned subtraction
    // below would wrap.
    std::size_t offset = 2;
    while (true) {
        // Stops on the last FF of a run, the one that belongs to the marker: FF FF FF DA moves on
        // by two bytes.
        while (offset < bytes.size() && bytes[offset] == 0xFF && offset + 1 < bytes.size() && bytes[offset + 1] == 0xFF) {
            ++offset;  // fill bytes
        }
        if (bytes.size() - offset < 2) {
            error = "the file ends before the image data";
            return std::nullopt;
        }
        if (bytes[offset] != 0xFF) {
            error = "no marker where a segment should start";
            return std::nullopt;
        }
        std::uint8_t marker = bytes[offset + 1];
        offset += 2;
        if (!HasLength(marker)) {
            if (marker == 0xD9) {
                error = "the file ends before the image data";
                return std::nullopt;
            }
            continue;
        }
        if (bytes.size() - offset < 2) {
            error = "the file ends inside a segment";
            return std::nullopt;
        }
        // High byte first, and the length counts its own two bytes: 00 11 is 17, so 15 bytes of
        // content follow. That is why less than 2 is an error.
        std::size_t length = (std::size_t{bytes[offset]} << 8) | bytes[offset + 1];
        if (length < 2 || length > bytes.size() - offset) {
            char name[8];
            std::snprintf(name, sizeof name, "%02X", marker);
            error = std::string("segment FF") + name + " declares " + std::to_string(length) +
                    " bytes but the file holds only " + std::to_string(bytes.size() - offset) + " more";
            return std::nullopt;
        }
        const std::uint8_t* data = bytes.data() + offset;
        if (IsFrameStart(marker)) {
            // The reads below go up to data[7], the component count.
            if (length < 8) {
                error = "frame header too short";
                return std::nullopt;
            }
            // Height is stored before width: 04 38 gives 1080.
            header.height = (data[3] << 8) | data[4];
            header.width = (data[5] << 8) | data[6];
            int components = data[7];
            if (header.width == 0 || header.height == 0) {
                error = "bad image size " + std::to_string(header.width) + " x " + std::to_string(header.height);
                return std::nullopt;
            }
            if (components != 1 && components != 3 && components != 4) {
                error = "unsupported component count " + std::to_string(components);
                return std::nullopt;
            }
            // Four components still count as 3 channels, as CMYK is decoded to RGB.
            header.channels = components == 1 ? 1 : 3;
        }
        // The walk ends here because the compressed data after the scan header is not divided into
        // segments. Channels still at 0 mean that no frame header came before.
        if (marker == 0xDA) {
            if (header.channels == 0) {
                error = "image data before the frame header";
                return std::nullopt;
            }
            return header;
        }
        offset += length;
    }
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageHeader& header, const PixelSink& sink, std::string& error) {
    // Four bytes per pixel fit the widest row, CMYK. The vector lives here and not in Run, where a
    // longjmp could skip its destructor.
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(header.width) * 4);
    // The 16 extra pixels each way allow for blocks that reach past the picture's edge. An image
    // of 100 x 50 counts as 116 x 66 = 7656 pixels, so its limit is 61248 bytes plus 16 MiB.
    std::size_t pixels = static_cast<std::size_t>(header.width + 16) * static_cast<std::size_t>(header.height + 16);
    // Two bytes per coefficient, one coefficient per pixel per component, and working room.
    Job job{bytes.data(), bytes.size(), &sink, scratch.data(), pixels * 2 * 4 + (16u << 20)};
    ErrorState state{};
    if (!Run(job, &state)) {
        error = state.message;
        return false;
    }
    return true;
}

}  // namespace engine::image_formats

namespace engine {
namespace {

// Holds the row filler by pointer, so that RunEncode has no std::function of its own to destroy.
struct EncodeJob {
    int width;
    int height;
    int quality;
    const std::function<void(int, std::uint8_t*)>* fillRow;
    std::uint8_t* row;
};

// Only trivially destructible locals here: a library failure comes back by longjmp.
bool RunEncode(const EncodeJob& job, image_formats::ErrorState* state, unsigned char** out, unsigned long* size) {
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&state->manager);
    state->manager.error_exit = image_formats::OnFatal;
    state->manager.output_message = image_formats::Silent;
    if (setjmp(state->jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // Since *out is null, the library allocates the output buffer itself, and EncodeJpeg frees it.
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(job.width);
    info.image_height = static_cast<JDIMENSION>(job.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before. They also set the quality, so
    // the chosen one follows.
    jpeg_set_defaults(&info);
    // TRUE holds the quantization tables to the 8-bit values of baseline JPEG.
    jpeg_set_quality(&info, job.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < job.height; ++y) {
        (*job.fillRow)(y, job.row);
        JSAMPROW line = job.row;
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

// Returns the JPEG file's bytes, or an empty string for a width or height below 1 or a library
// failure. fillRow is called for rows 0 to height - 1 in order and writes width x 3 bytes of RGB
// into the same buffer each time.
std::string EncodeJpeg(int width, int height, int quality,
                       const std::function<void(int y, std::uint8_t* row)>& fillRow) {
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    image_formats::ErrorState state{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool done = RunEncode({width, height, quality, &fillRow, row.data()}, &state, &out, &size);
    // Copies the result before the library's malloc buffer is freed below; free accepts null.
    std::string bytes = done && out ? std::string(reinterpret_cast<const char*>(out), size) : std::string();
    std::free(out);
    return bytes;
}

}  // namespace engine
