// The image decoder against hostile files, built here byte by byte, and against the real fixtures,
// which must decode to the pixels the engine's earlier decoder (stb_image, kept here only as the
// reference) gave them.
#include "engine/render/ImageDecoder.h"
#include "engine/render/JpegEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened is reported without stopping the test, and the caller receives an
// empty buffer, so later steps usually fail as well. Binary mode and the stream buffer iterators
// keep whitespace and line endings as they are.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Taking ints lets character literals and numbers above 127 share one list; the cast keeps the low
// 8 bits.
void Append(Bytes& bytes, std::initializer_list<int> values) {
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
}

// PNG stores its numbers high byte first, so 13 becomes 0, 0, 0, 13.
void AppendBig32(Bytes& bytes, std::uint32_t v) { Append(bytes, {int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}); }

// 163 bytes: a 1 x 1 RGBA header, then an IDAT chunk that declares 1 GiB and holds a few bytes.
Bytes PngWithHugeIdat() {
    Bytes png;
    Append(png, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    AppendBig32(png, 13);
    Append(png, {'I', 'H', 'D', 'R'});
    AppendBig32(png, 1);
    AppendBig32(png, 1);
    // Eight bits per channel and colour type 6, which is RGBA, followed by the compression, filter
    // and interlace methods.
    Append(png, {8, 6, 0, 0, 0});
    AppendBig32(png, 0x1F15C489);  // CRC of the header chunk
    // Signature and header chunk take 33 bytes, and this length with its type 8 more, so 122 bytes
    // are left of the 163. Without the 4 for the chunk's CRC that is the 118 named in the expected
    // error.
    AppendBig32(png, 1u << 30);
    Append(png, {'I', 'D', 'A', 'T'});
    while (png.size() < 163) png.push_back(0x78);
    return png;
}

// A baseline 8 x 8 grey JPEG whose Huffman table declares 272 codes (the format allows 256).
Bytes JpegWithOversizedHuffmanTable() {
    Bytes jpeg;
    Append(jpeg, {0xFF, 0xD8});
    Append(jpeg, {0xFF, 0xC0, 0, 11, 8, 0, 8, 0, 8, 1, 1, 0x11, 0});  // SOF0: 8 x 8, one component
    // Seventeen codes for each of the 16 code lengths give 272.
    const int codes = 17 * 16;
    // A JPEG segment length counts its own two bytes but not the marker: 2 + 1 + 16 + 272 = 291,
    // written as the bytes 1 and 35.
    int length = 2 + 1 + 16 + codes;
    Append(jpeg, {0xFF, 0xC4, length >> 8, length & 255, 0x00});
    for (int i = 0; i < 16; ++i) Append(jpeg, {17});
    // The symbols really are present, so the segment is complete and its length is honest; the
    // code count is what has to be refused.
    for (int i = 0; i < codes; ++i) Append(jpeg, {i & 255});
    Append(jpeg, {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});  // SOS
    Append(jpeg, {0x12, 0x34, 0x56, 0xFF, 0xD9});
    return jpeg;
}

// A GIF of `width` x `height` with a two-colour table and one frame at (left, 0) of 2 x 1 (none
// for a negative left).
Bytes SmallGif(int width, int height, int left) {
    Bytes gif;
    // GIF numbers are low byte first. The flag byte 0x80 announces a global colour table of two
    // entries, which follows.
    Append(gif, {'G', 'I', 'F', '8', '9', 'a', width & 255, width >> 8, height & 255, height >> 8, 0x80, 0, 0});
    Append(gif, {255, 0, 0, 0, 0, 255});                                  // red, blue
    if (left >= 0) {
        // The left offset is written as a single low byte, so it must stay below 256.
        Append(gif, {0x2C, left, 0, 0, 0, 2, 0, 1, 0, 0});  // image descriptor
        // Read from the low bit up in 3-bit codes, 0x44 and 0x0A give 4, 0, 1 and 5: clear, red,
        // blue, end. The leading 2 is the minimum code size, the next 2 the block length, and the
        // last 0 ends the data.
        Append(gif, {2, 2, 0x44, 0x0A, 0});                  // LZW: clear, 0, 1, end
    }
    Append(gif, {0x3B});
    return gif;
}

// The error is a fragment looked for in the decoder's message, so a case can name just the part
// that identifies the reason.
struct HostileCase {
    const char* what;
    Bytes bytes;
    const char* error;
};

TEST(ImageDecoderTest, HostileFilesAreRefusedWithClearErrorsBeforeAnyPixelMemory) {
    Bytes png = ReadFile(std::string(CORVALIN_TEST_DATA_DIR) + "/images/rgba_4x3.png");
    Bytes jpeg = ReadFile(std::string(CORVALIN_TEST_DATA_DIR) + "/images/quadrants_16x16.jpg");
    Bytes gif = ReadFile(std::string(CORVALIN_TEST_DATA_DIR) + "/images/palette_3x2.gif");
    // Cutting 12 bytes removes the end marker and the tail of the scan, while the headers stay
    // whole.
    Bytes jpegCutInScan(jpeg.begin(), jpeg.end() - 12);
    // Keeps the start marker and the first segment's marker, then declares a length of 0x4000 =
    // 16384. The two length bytes and two more are all that follows, hence the 4 in the expected
    // message.
    Bytes jpegLongSegment(jpeg.begin(), jpeg.begin() + 4);
    Append(jpegLongSegment, {0x40, 0x00, 0, 0});
    Bytes pngOverLimit = png;
    // The width starts at offset 16, after 8 bytes of signature, 4 of chunk length and 4 of chunk
    // type.
    pngOverLimit[16] = 0x7F;  // the width's top byte: 2^31 - 1 pixels wide (CRC wrong, never reached)
    const HostileCase cases[] = {
        {"a 163-byte PNG whose IDAT declares 1 GiB", PngWithHugeIdat(),
         "chunk 'IDAT' declares 1073741824 bytes but the file holds only 118 more"},
        {"a JPEG Huffman table of more than 256 codes", JpegWithOversizedHuffmanTable(), "Bogus Huffman table definition"},
        {"a JPEG segment longer than the file", jpegLongSegment, "segment FFE0 declares 16384 bytes but the file holds only 4 more"},
        {"a JPEG cut inside its image data", jpegCutInScan, "the file ends inside the image data"},
        {"a PNG cut short", Bytes(png.begin(), png.begin() + png.size() / 2), "chunk 'IDAT' declares"},
        {"a PNG over the pixel limit", pngOverLimit, "is over the limit of 67108864 pixels"},
        {"a GIF frame outside its picture", SmallGif(2, 1, 1), "the first frame lies outside the picture"},
        {"a GIF of no image", SmallGif(2, 1, -1), "the file holds no image"},
        {"a GIF cut short", Bytes(gif.begin(), gif.end() - 6), "the file ends inside the image"},
        {"no image at all", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a PNG, JPEG or GIF file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // search below.
        std::string error;
        auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(ImageDecoder::Decode(c.bytes, 4, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A time limit as well as an error: a decoder that worked through the declared sizes first
        // could give the right message and still be far too slow.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
    // The frame case above is otherwise sound: the same bytes with the frame inside decode.
    auto inside = ImageDecoder::Decode(SmallGif(2, 1, 0), 4);
    ASSERT_TRUE(inside);
    // Two RGBA pixels, red then blue, with alpha filled in as 255 because the frame has no
    // transparent colour.
    EXPECT_EQ(inside->data, (Bytes{255, 0, 0, 255, 0, 0, 255, 255}));
}

TEST(ImageDecoderTest, RealFixturesDecodeToThePixelsOfTheEarlierDecoder) {
    const char* fixtures[] = {"tests/data/images/grey_2x2.png",       "tests/data/images/rgba_4x3.png",
                              "tests/data/images/palette_3x2.gif",    "tests/data/images/quadrants_16x16.jpg",
                              "devservices/data/api/avatar.png",      "devservices/data/static/skyboxes/sunset.png",
                              "devservices/data/static/skyboxes/night.jpg", "resources/skyboxes/dawn.png"};
    for (const char* name : fixtures) {
        Bytes bytes = ReadFile(std::string(CORVALIN_TEST_DATA_DIR) + "/../../" + name);
        // The type is taken from the bytes, not from the file name, and it picks the tolerance
        // used below.
        bool jpeg = ImageDecoder::Sniff(bytes) == ImageFileType::Jpeg;
        // Zero asks both decoders to keep the file's own channel count, which is why the size
        // check below falls back to the source count.
        for (int channels = 0; channels <= 4; ++channels) {
            SCOPED_TRACE(std::string(name) + " as " + std::to_string(channels) + " channels");
            int width = 0, height = 0, source = 0;
            stbi_uc* reference = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                                       &source, channels);
            ASSERT_NE(reference, nullptr);
            auto image = ImageDecoder::Decode(bytes, channels);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->width, width);
            EXPECT_EQ(image->height, height);
            EXPECT_EQ(image->sourceChannels, source);
            ASSERT_EQ(image->data.size(), static_cast<std::size_t>(width) * height * (channels ? channels : source));
            // Keeping the largest difference gives one check per image instead of one per byte.
            int largest = 0;
            for (std::size_t i = 0; i < image->data.size(); ++i) {
                largest = std::max(largest, std::abs(int{image->data[i]} - int{reference[i]}));
            }
            stbi_image_free(reference);
            // PNG and GIF are lossless: the same bytes. JPEG decoders may round their inverse
            // transforms differently: one level at most.
            EXPECT_LE(largest, jpeg ? 1 : 0);
        }
    }
}

TEST(ImageDecoderTest, DecodesIntoTheCallersBufferInEitherRowOrder) {
    Bytes png = ReadFile(std::string(CORVALIN_TEST_DATA_DIR) + "/images/rgba_4x3.png");
    // The header is read first so that a caller can size its buffer; DecodeInto then takes that
    // header along with the bytes.
    auto header = ImageDecoder::ReadHeader(png);
    ASSERT_TRUE(header);
    auto top = ImageDecoder::Decode(png, 3);
    ASSERT_TRUE(top);
    // 4 x 3 pixels of 3 channels make 36 bytes, in rows of 12.
    Bytes bottom(4 * 3 * 3);
    ASSERT_TRUE(ImageDecoder::DecodeInto(png, *header, 3, bottom, RowOrder::BottomFirst));
    for (int y = 0; y < 3; ++y) {
        // Row y of one order is row 2 - y of the other: for y = 0, bytes 24 to 35 of the
        // bottom-first buffer must equal bytes 0 to 11 of the top-first one.
        EXPECT_TRUE(std::equal(bottom.begin() + (2 - y) * 12, bottom.begin() + (3 - y) * 12, top->data.begin() + y * 12));
    }
    std::string error;
    // Ten bytes cannot hold the 36 needed, and the mismatch must be refused with a message instead
    // of written past the end.
    Bytes tooSmall(10);
    EXPECT_FALSE(ImageDecoder::DecodeInto(png, *header, 3, tooSmall, RowOrder::TopFirst, &error));
    EXPECT_EQ(error, "the pixel buffer does not match the image");
}

TEST(JpegEncoderTest, RowsComeBackInTheirOrderAndABadSizeGivesNothing) {
    // Upper half red, lower half blue, in rows of an odd width.
    const std::string jpeg = EncodeJpeg(37, 20, 95, [](int y, std::uint8_t* row) {
        // The encoder asks for one row at a time by its index and this fills 37 x 3 = 111 bytes;
        // row 0 is the top of the picture.
        for (int x = 0; x < 37; ++x) {
            row[x * 3] = y < 10 ? 220 : 20;
            row[x * 3 + 1] = 20;
            row[x * 3 + 2] = y < 10 ? 20 : 220;
        }
    });
    const Bytes bytes(jpeg.begin(), jpeg.end());
    auto pixels = ImageDecoder::Decode(bytes, 3);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 37);
    EXPECT_EQ(pixels->height, 20);
    // Finds channel c of a pixel in tightly packed rows: at(18, 2, 0) reads byte (2 x 37 + 18) x 3
    // = 276.
    auto at = [&](int x, int y, int c) { return int(pixels->data[(std::size_t(y) * 37 + x) * 3 + c]); };
    // JPEG is lossy, so values may differ by up to 8. Rows 2 and 17 are well away from the colour
    // edge at row 10, and swapped rows would exchange red and blue.
    EXPECT_NEAR(at(18, 2, 0), 220, 8);
    EXPECT_NEAR(at(18, 2, 2), 20, 8);
    EXPECT_NEAR(at(18, 17, 0), 20, 8);
    EXPECT_NEAR(at(18, 17, 2), 220, 8);
    // A zero width yields an empty string, which is how the encoder reports failure.
    EXPECT_TRUE(EncodeJpeg(0, 5, 90, [](int, std::uint8_t*) {}).empty());
}

}  // namespace
}  // namespace engine
