// The first frame of a GIF over giflib, drawn onto the picture's canvas: pixels the frame does not
// cover, and those of its transparent colour, are transparent black.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/ImageFormats.h"

namespace engine::image_formats {
namespace {

// The read position in the caller's bytes, which giflib hands back through UserData at each read.
struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    // The offset never passes the size, so the subtraction cannot wrap. At the end of the data
    // fewer bytes than asked are returned, which giflib takes as a failed read.
    std::size_t n = std::min(static_cast<std::size_t>(count), reader->bytes.size() - reader->offset);
    std::memcpy(out, reader->bytes.data() + reader->offset, n);
    reader->offset += n;
    return static_cast<int>(n);
}

// Closes the handle on every return from DecodeGif, early ones included.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

std::string Reason(int code) {
    // giflib speaks of files; here every read is of memory, and a failed one means the data ran out.
    if (code == D_GIF_ERR_READ_FAILED) return "the file ends inside the image";
    const char* text = GifErrorString(code);
    return text ? text : "unknown error";
}

}  // namespace

// Reads the size from its fixed place after the 6-byte signature, low byte first: 40 01 gives
// 0x0140, or 320. The 13 bytes asked for are the signature and the 7-byte screen descriptor.
std::optional<ImageHeader> ReadGifHeader(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 13) {
        error = "the file ends inside its screen descriptor";
        return std::nullopt;
    }
    ImageHeader header{ImageFileType::Gif};
    header.width = bytes[6] | (bytes[7] << 8);
    header.height = bytes[8] | (bytes[9] << 8);
    // RGBA, because uncovered and transparent pixels need an alpha.
    header.channels = 4;
    if (header.width == 0 || header.height == 0) {
        error = "bad image size " + std::to_string(header.width) + " x " + std::to_string(header.height);
        return std::nullopt;
    }
    return header;
}

bool DecodeGif(std::span<const std::uint8_t> bytes, const ImageHeader& header, const PixelSink& sink, std::string& error) {
    Reader reader{bytes};
    int code = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadBytes, &code));
    if (!gif) {
        error = Reason(code);
        return false;
    }
    // The sink's rows are laid out from the header, so a different screen size would put pixels in
    // the wrong place or past the end.
    if (gif->SWidth != header.width || gif->SHeight != header.height) {
        error = "the screen size differs from the header's";
        return false;
    }
    // NO_TRANSPARENT_COLOR is negative and so matches no pixel index.
    int transparent = NO_TRANSPARENT_COLOR;
    // Steps through the records up to the first image. A graphics control extension on the way
    // sets the transparent colour, and a later one replaces it.
    while (true) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            error = Reason(gif->Error);
            return false;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            error = "the file holds no image";
            return false;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int function = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &function, &block) == GIF_ERROR) {
                error = Reason(gif->Error);
                return false;
            }
            GraphicsControlBlock control;
            // The block starts with its length byte, hence the split into block[0] and block + 1;
            // it is null for an extension without data.
            if (function == GRAPHICS_EXT_FUNC_CODE && block &&
                DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                transparent = control.TransparentColor;
            }
            // The remaining sub-blocks have to be read through, or the next record type would be
            // taken from inside the extension.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
                    error = Reason(gif->Error);
                    return false;
                }
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
            error = Reason(gif->Error);
            return false;
        }
        break;
    }
    const GifImageDesc& frame = gif->Image;
    // Keeps the writes below inside the canvas. In a picture 100 wide, a frame at Left 10 may be
    // 90 wide but not 91.
    if (frame.Left < 0 || frame.Top < 0 || frame.Width <= 0 || frame.Height <= 0 ||
        frame.Left + frame.Width > header.width || frame.Top + frame.Height > header.height) {
        error = "the first frame lies outside the picture";
        return false;
    }
    // The frame's own colour table goes before the one shared by the picture.
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours) {
        error = "no colour table";
        return false;
    }
    // The canvas row in RGBA; written straight into the caller's row when that is RGBA too.
    std::vector<std::uint8_t> canvas(sink.channels == 4 ? 0 : static_cast<std::size_t>(header.width) * 4);
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    // With an RGBA sink the pixels are drawn in place and finishRow does nothing. Otherwise all
    // rows share one canvas buffer, so finishRow must run before the next row is drawn.
    auto canvasRow = [&](int y) { return sink.channels == 4 ? sink.Row(y) : canvas.data(); };
    auto finishRow = [&](int y) {
        if (sink.channels != 4) ConvertRow(canvas.data(), 4, sink.Row(y), sink.channels, header.width);
    };
    // Rows above and below the frame.
    for (int y = 0; y < header.height; ++y) {
        // The decoding loop below clears and finishes the frame's own rows.
        if (y >= frame.Top && y < frame.Top + frame.Height) continue;
        std::memset(canvasRow(y), 0, static_cast<std::size_t>(header.width) * 4);
        finishRow(y);
    }
    // Interlaced rows arrive in four passes. A frame 10 high sends rows 0 and 8, then 4, then 2
    // and 6, then 1, 3, 5, 7 and 9.
    static const int passStart[] = {0, 4, 2, 1};
    static const int passStep[] = {8, 8, 4, 2};
    int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        int start = frame.Interlace ? passStart[pass] : 0;
        int step = frame.Interlace ? passStep[pass] : 1;
        for (int r = start; r < frame.Height; r += step) {
            if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) {
                error = Reason(gif->Error);
                return false;
            }
            int y = frame.Top + r;
            std::uint8_t* out = canvasRow(y);
            // Clears the margins left and right of the frame, and gives the pixels skipped below
            // their transparent black.
            std::memset(out, 0, static_cast<std::size_t>(header.width) * 4);
            for (int x = 0; x < frame.Width; ++x) {
                int index = line[x];
                // An index past the end of the colour table is left transparent too, which keeps
                // the lookup in range.
                if (index == transparent || index >= colours->ColorCount) continue;
                std::uint8_t* p = out + 4 * static_cast<std::size_t>(frame.Left + x);
                p[0] = colours->Colors[index].Red;
                p[1] = colours->Colors[index].Green;
                p[2] = colours->Colors[index].Blue;
                p[3] = 255;
            }
            finishRow(y);
        }
    }
    return true;
}

}  // namespace engine::image_formats
