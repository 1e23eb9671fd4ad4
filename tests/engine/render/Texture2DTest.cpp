/*
 * Checks how a texture keeps its pixels in system memory, its mip levels and its uploaded copy in
 * step. Pixels enter as raw bytes, as colours or as an encoded image, and Apply or LoadImage
 * carries them to the uploaded data that the tests inspect. Making a texture non-readable gives up
 * the readable copy but keeps the upload. Refused input has to leave size, format and pixels as
 * they were. Some tests call the image decoder directly to check its pixel limit and its GIF
 * output, and that limit is global state that must be put back.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/kernel/Exceptions.h"
#include "engine/render/EngineException.h"
#include "engine/render/ImageDecoder.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// A missing fixture is reported but does not stop the test; the caller gets an empty buffer.
std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(CORVALIN_TEST_DATA_DIR) + "/images/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG that is only a signature, a header chunk announcing width x height pixels and its end.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height}) {
        // Writes the high byte first, as PNG requires: 9000 is 0x2328 and becomes 0, 0, 0x23,
        // 0x28.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    for (std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);  // RGBA, 8 bit; then a CRC
    // An empty chunk: a zero length, the type, and the CRC that belongs to IEND.
    const std::uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};  // IEND
    bytes.insert(bytes.end(), std::begin(end), std::end(end));
    return bytes;
}

class Texture2DTest : public corvalin::testing::EngineTest {};

TEST_F(Texture2DTest, RawDataRoundTripsInEachFormat) {
    // The pixel is the byte layout in memory, the colour what it reads as. Channels that a format
    // lacks read as 0, or 255 for alpha, and ARGB32 stores alpha first.
    struct Case { TextureFormat format; std::vector<std::uint8_t> pixel; Color32 color; };
    const Case cases[] = {
        {TextureFormat::R8, {7}, {7, 0, 0, 255}},
        {TextureFormat::RG16, {7, 8}, {7, 8, 0, 255}},
        {TextureFormat::RGB24, {7, 8, 9}, {7, 8, 9, 255}},
        {TextureFormat::RGBA32, {7, 8, 9, 10}, {7, 8, 9, 10}},
        {TextureFormat::ARGB32, {10, 7, 8, 9}, {7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.format));
        auto texture = Texture2D::Create(2, 1, c.format, false);
        // Two equal pixels make the raw data. Reading back the second one below also checks the
        // step from pixel to pixel.
        std::vector<std::uint8_t> raw = c.pixel;
        raw.insert(raw.end(), c.pixel.begin(), c.pixel.end());
        texture->LoadRawTextureData(raw);
        EXPECT_EQ(raw, texture->GetRawTextureData());
        EXPECT_EQ(c.color, texture->GetPixels32()[1]);
        // And back through colours.
        std::vector<Color32> colors(2, c.color);
        texture->SetPixels32(colors);
        EXPECT_EQ(raw, texture->GetRawTextureData());
        // Without mip levels the texture's memory is exactly its raw data, for example 2 bytes in
        // R8 and 8 in RGBA32.
        EXPECT_EQ(raw.size(), texture->memoryBytes());
    }
}

TEST_F(Texture2DTest, MipChainHoldsEveryLevelAndApplyRebuildsThem) {
    auto texture = Texture2D::Create(4, 2, TextureFormat::R8, true);
    EXPECT_EQ(3, texture->mipmapCount());  // 4x2, 2x1, 1x1
    EXPECT_EQ(8u + 2u + 1u, texture->GetRawTextureData().size());
    // Raw data must cover the whole chain of 11 bytes; the 8 bytes of the base level alone are
    // refused.
    EXPECT_THROW(texture->LoadRawTextureData(std::vector<std::uint8_t>(8, 0)), EngineException);
    texture->SetPixels32(std::vector<Color32>{{0, 0, 0, 0}, {40, 0, 0, 0}, {80, 0, 0, 0}, {120, 0, 0, 0},
                                              {0, 0, 0, 0}, {40, 0, 0, 0}, {80, 0, 0, 0}, {120, 0, 0, 0}});
    // SetPixels32 changes the base level, and the smaller levels follow when Apply is called with
    // true.
    texture->Apply(true);
    // Each smaller level averages the one above: (0 + 40 + 0 + 40) / 4 = 20, (80 + 120 + 80 + 120)
    // / 4 = 100, and then (20 + 100) / 2 = 60.
    std::vector<std::uint8_t> expected = {0, 40, 80, 120, 0, 40, 80, 120, 20, 100, 60};
    EXPECT_EQ(expected, texture->GetRawTextureData());
    EXPECT_EQ(expected, std::vector<std::uint8_t>(texture->uploadedData().begin(), texture->uploadedData().end()));
    // Without updateMipmaps the levels stay as loaded.
    texture->SetPixels32(std::vector<Color32>(8, Color32{200, 0, 0, 0}));
    texture->Apply(false);
    // Byte 8 is the first of level 1, right after the eight base pixels. It is still 20 although
    // the base is now 200.
    EXPECT_EQ(20, texture->uploadedData()[8]);
}

TEST_F(Texture2DTest, NoLongerReadableTextureRefusesReadsButKeepsItsUpload) {
    auto texture = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    texture->SetName("photo");
    texture->SetPixels32(std::vector<Color32>(4, Color32{1, 2, 3, 4}));
    // The second argument gives up the readable copy after the upload, and calls that touch pixels
    // throw from then on.
    texture->Apply(false, true);
    EXPECT_FALSE(texture->isReadable());
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it has to
    // name the texture.
    try {
        texture->GetPixels32();
        FAIL() << "read a non-readable texture";
    } catch (const EngineException& e) {
        EXPECT_NE(std::string::npos, e.FullText().find("Texture 'photo' is not readable")) << e.FullText();
    }
    EXPECT_THROW(texture->GetRawTextureData(), EngineException);
    EXPECT_THROW(texture->LoadRawTextureData(std::vector<std::uint8_t>(16)), EngineException);
    EXPECT_THROW(texture->SetPixels32(std::vector<Color32>(4)), EngineException);
    EXPECT_THROW(texture->Apply(), EngineException);
    ASSERT_EQ(16u, texture->uploadedData().size());
    // Byte 2 is the blue channel of the first pixel, so the upload survived the refused calls
    // unchanged.
    EXPECT_EQ(3, texture->uploadedData()[2]);
    EXPECT_EQ(16u, texture->memoryBytes());
}

TEST_F(Texture2DTest, ReinitializeAndInvalidSizes) {
    // A size of 0 and one past MaxSize lie just outside the accepted range at its two ends.
    EXPECT_THROW(Texture2D::Create(0, 4), ArgumentOutOfRangeException);
    EXPECT_THROW(Texture2D::Create(4, Texture2D::MaxSize + 1), ArgumentOutOfRangeException);
    auto texture = Texture2D::Create(2, 2, TextureFormat::RGBA32, true);
    // Makes the texture non-readable first, so that the check below shows Reinitialize giving it
    // readable storage again.
    texture->Apply(false, true);
    EXPECT_TRUE(texture->Reinitialize(320, 200, TextureFormat::RGB24, false));
    EXPECT_EQ(320, texture->width());
    EXPECT_EQ(TextureFormat::RGB24, texture->format());
    EXPECT_EQ(1, texture->mipmapCount());
    EXPECT_TRUE(texture->isReadable());
    EXPECT_EQ(320u * 200u * 3u, texture->memoryBytes());
    // A bad size here returns false, where Create throws, and the earlier size stays in place.
    EXPECT_FALSE(texture->Reinitialize(-1, 5));
    EXPECT_EQ(320, texture->width());
}

TEST_F(Texture2DTest, LoadImageDecodesPngWithTheBottomRowFirst) {
    // The starting size does not matter to the result: LoadImage resizes the texture to the
    // picture.
    auto texture = Texture2D::Create(2, 2);
    ASSERT_TRUE(texture->LoadImage(ReadFixture("rgba_4x3.png")));
    EXPECT_EQ(4, texture->width());
    EXPECT_EQ(3, texture->height());
    EXPECT_EQ(TextureFormat::RGBA32, texture->format());
    EXPECT_EQ(3, texture->mipmapCount());  // the 2x2 texture had a mip chain: kept
    std::vector<Color32> pixels = texture->GetPixels32();
    // The file's bottom row is texture row 0; its top row is row 2.
    EXPECT_EQ(Color32(0, 0, 0, 255), pixels[0]);
    // With four pixels to a row, index 3 ends the bottom row, 5 is the second pixel of the middle
    // row, and 8 and 11 are the ends of the top row.
    EXPECT_EQ(Color32(0, 255, 255, 64), pixels[3]);
    EXPECT_EQ(Color32(40, 50, 60, 200), pixels[5]);
    EXPECT_EQ(Color32(255, 0, 0, 255), pixels[8]);
    EXPECT_EQ(Color32(255, 255, 255, 128), pixels[11]);
    // LoadImage uploads by itself, exactly once, so no Apply is needed afterwards.
    EXPECT_EQ(1, texture->uploadCount());

    // Passing true makes the texture non-readable after loading, so the pixel checks that follow
    // go through the uploaded data.
    ASSERT_TRUE(texture->LoadImage(ReadFixture("grey_2x2.png"), true));
    EXPECT_EQ(TextureFormat::RGBA32, texture->format());
    EXPECT_FALSE(texture->isReadable());
    EXPECT_EQ(170, texture->uploadedData()[0]);  // bottom-left grey 170, as RGBA
    EXPECT_EQ(170, texture->uploadedData()[1]);
    EXPECT_EQ(255, texture->uploadedData()[3]);
}

TEST_F(Texture2DTest, LoadImageDecodesJpegAsRgb24) {
    auto texture = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    ASSERT_TRUE(texture->LoadImage(ReadFixture("quadrants_16x16.jpg")));
    EXPECT_EQ(16, texture->width());
    EXPECT_EQ(TextureFormat::RGB24, texture->format());
    EXPECT_EQ(16u * 16u * 3u, texture->GetRawTextureData().size());
    std::vector<Color32> pixels = texture->GetPixels32();
    // Allows for JPEG loss with a difference below 8 per colour channel; alpha is not compared.
    auto near = [](Color32 expected, Color32 actual) {
        return std::abs(expected.r - actual.r) < 8 && std::abs(expected.g - actual.g) < 8 &&
               std::abs(expected.b - actual.b) < 8;
    };
    // Rows are bottom first: the file's bottom-left quadrant (blue) is at row 0.
    EXPECT_TRUE(near({0, 0, 255, 255}, pixels[2 * 16 + 3])) << pixels[2 * 16 + 3].ToString();
    // The samples sit inside the quadrants, clear of the edges at 8: rows 2 and 13, columns 3 and
    // 12.
    EXPECT_TRUE(near({255, 255, 255, 255}, pixels[2 * 16 + 12])) << pixels[2 * 16 + 12].ToString();
    EXPECT_TRUE(near({255, 0, 0, 255}, pixels[13 * 16 + 3])) << pixels[13 * 16 + 3].ToString();
    EXPECT_TRUE(near({0, 255, 0, 255}, pixels[13 * 16 + 12])) << pixels[13 * 16 + 12].ToString();
}

TEST_F(Texture2DTest, LoadImageRefusesBadBytesAndLeavesTheTextureAsItWas) {
    std::vector<std::uint8_t> png = ReadFixture("rgba_4x3.png");
    std::vector<std::uint8_t> jpeg = ReadFixture("quadrants_16x16.jpg");
    struct Case { const char* what; std::vector<std::uint8_t> bytes; };
    // The GIF is a sound file that the decoder itself accepts, yet LoadImage refuses it. 9000 x
    // 9000 is 81,000,000 pixels, above the default limit of 67,108,864, and the last case exceeds
    // it through width alone.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"truncated jpeg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() - 40))},
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"gif", ReadFixture("palette_3x2.gif")},
        {"over the pixel limit", PngHeaderOnly(9000, 9000)},
        {"over the limit on one side", PngHeaderOnly(1u << 30, 1)},
    };
    // An unusual size, format and fill, shared by the cases, so a partial change made by a refused
    // load would show up.
    auto texture = Texture2D::Create(3, 5, TextureFormat::R8, false);
    texture->LoadRawTextureData(std::vector<std::uint8_t>(15, 9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(texture->LoadImage(c.bytes));
        EXPECT_EQ(3, texture->width());
        EXPECT_EQ(5, texture->height());
        EXPECT_EQ(TextureFormat::R8, texture->format());
        EXPECT_EQ(std::vector<std::uint8_t>(15, 9), texture->GetRawTextureData());
        // No upload may happen either: the raw data set above was not applied, so the count is
        // still zero.
        EXPECT_EQ(0, texture->uploadCount());
    }
}

TEST_F(Texture2DTest, PixelLimitIsCheckedFromTheHeaderBeforeDecoding) {
    std::string error;
    // The file holds no image data at all, so the limit error can come just from the announced
    // size.
    EXPECT_FALSE(ImageDecoder::Decode(PngHeaderOnly(9000, 9000), 4, &error));
    EXPECT_NE(std::string::npos, error.find("over the limit")) << error;
    std::vector<std::uint8_t> png = ReadFixture("rgba_4x3.png");
    // The picture has 4 x 3 = 12 pixels, so 11 refuses it and 12 accepts it: the limit is
    // inclusive.
    ImageDecoder::SetPixelLimit(11);
    EXPECT_FALSE(ImageDecoder::Decode(png, 4, &error));
    EXPECT_NE(std::string::npos, error.find("4 x 3")) << error;
    ImageDecoder::SetPixelLimit(12);
    EXPECT_TRUE(ImageDecoder::Decode(png, 4));
    // The limit is shared by the whole process, so it is put back for the tests that run later.
    ImageDecoder::SetPixelLimit(ImageDecoder::DefaultPixelLimit);
}

// GoogleTest wants one fixture class per suite name. Other tests use this name with plain TEST, so
// this one must not become a TEST_F.
TEST(ImageDecoderTest, DecodesTheFirstFrameOfAGifTopRowFirst) {
    std::ifstream in(std::string(CORVALIN_TEST_DATA_DIR) + "/images/palette_3x2.gif", std::ios::binary);
    std::vector<std::uint8_t> gif{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto image = ImageDecoder::Decode(gif, 4);
    ASSERT_TRUE(image);
    EXPECT_EQ(3, image->width);
    EXPECT_EQ(2, image->height);
    EXPECT_EQ(4, image->channels);
    // Rows come top first here, unlike in a texture: red, green, blue, then white, blue, green,
    // with alpha at 255.
    std::vector<std::uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                          255, 255, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255};
    EXPECT_EQ(expected, image->data);
    EXPECT_EQ(ImageFileType::Gif, ImageDecoder::ReadHeader(gif)->type);
}

}  // namespace
}  // namespace engine
