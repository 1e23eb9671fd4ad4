/*
 * Drives the bitmap decoder through its Java object: a decode is started with bytes or a file
 * path, the test polls "loaded" and "isError", and then reads the size and the pixels. The PNG
 * input is encoded in memory, so the expected pixels are known to the byte. A Device lives as long
 * as each test, and its Bitmaps() part sets the pixel limit and holds decodes back. Pixels may be
 * read only after a poll has seen "loaded".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "android/Device.h"
#include "engine/java/JavaObject.h"
#include "tests/android/StandInTestSupport.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace android_side {
namespace {

using engine::java::JavaObject;
using testing::WaitFor;
using Bytes = std::vector<std::uint8_t>;

// Takes the top row first, four bytes a pixel with no padding between rows, so rgba must hold
// width * height * 4 bytes.
Bytes EncodePng(int width, int height, const Bytes& rgba) {
    Bytes png;
    // The C callback cannot capture, so the output vector travels through the context pointer. The
    // callback appends, so output arriving in several pieces still ends up whole.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<Bytes*>(context);
            auto* bytes = static_cast<std::uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

// 2 x 1 GIF: a red pixel, then a blue one.
const Bytes kTwoPixelGif{'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,  // screen, 2-colour table
                         0xFF, 0, 0, 0, 0, 0xFF,                               // red, blue
                         0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,                      // image 2 x 1
                         2, 2, 0x44, 0x0A, 0, 0x3B};                            // LZW: clear 0 1 end

// Waits until the decoder reports, as the app's per-frame poll does.
void WaitUntilDone(const JavaObject& decoder) {
    // A fatal assertion leaves only this helper; after a timeout the calling test goes on with its
    // next line.
    ASSERT_TRUE(WaitFor([&] { return decoder.Get<bool>("isError") || decoder.Get<bool>("loaded"); }));
}

class BitmapDecoderTest : public ::testing::Test {
protected:
    Device device;
};

TEST_F(BitmapDecoderTest, DecodesPngBytesIntoRgbaBottomRowFirst) {
    // Top row red, green; bottom row blue, white.
    Bytes top = {255, 0, 0, 255, 0, 255, 0, 255};
    // The half-transparent white pixel shows that colours are not multiplied by alpha: its 255s
    // would otherwise come back as 128s.
    Bytes bottom = {0, 0, 255, 255, 255, 255, 255, 128};
    Bytes rgba = top;
    rgba.insert(rgba.end(), bottom.begin(), bottom.end());

    JavaObject decoder(BitmapDecoder::kClassName);
    EXPECT_FALSE(decoder.Get<bool>("loaded"));
    EXPECT_EQ(decoder.Get<std::optional<Bytes>>("bitmapBytes"), std::nullopt);
    decoder.Call("decodeBytes", EncodePng(2, 2, rgba));
    WaitUntilDone(decoder);
    ASSERT_FALSE(decoder.Get<bool>("isError"));
    EXPECT_EQ(decoder.Get<std::int32_t>("bitmapWidth"), 2);
    EXPECT_EQ(decoder.Get<std::int32_t>("bitmapHeight"), 2);
    // The decoder hands out the bottom row first, so the expected bytes are blue, white, red,
    // green.
    Bytes expected = bottom;
    expected.insert(expected.end(), top.begin(), top.end());
    EXPECT_EQ(decoder.Get<Bytes>("bitmapBytes"), expected);
}

TEST_F(BitmapDecoderTest, DecodesGifAndFiles) {
    JavaObject gif(BitmapDecoder::kClassName);
    gif.Call("decodeBytes", kTwoPixelGif);
    WaitUntilDone(gif);
    ASSERT_FALSE(gif.Get<bool>("isError"));
    // The GIF stores no alpha, so each pixel gets 255. With a single row the vertical flip cannot
    // be seen here.
    EXPECT_EQ(gif.Get<Bytes>("bitmapBytes"), (Bytes{255, 0, 0, 255, 0, 0, 255, 255}));

    // The process id keeps test processes running side by side from writing the same file.
    auto path = std::filesystem::temp_directory_path() / ("bitmap-decoder-" + std::to_string(::getpid()) + ".png");
    {
        // The stream is a temporary: it is flushed and closed at the end of its statement, before
        // the decoder opens the file.
        Bytes png = EncodePng(1, 1, {1, 2, 3, 4});
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    JavaObject file(BitmapDecoder::kClassName);
    file.Call("decodeFile", path.string());
    WaitUntilDone(file);
    // Removed once the decoder has reported and before the assertions, so a failed decode leaves
    // no file behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(file.Get<bool>("isError"));
    EXPECT_EQ(file.Get<Bytes>("bitmapBytes"), (Bytes{1, 2, 3, 4}));
}

TEST_F(BitmapDecoderTest, FailuresSetIsErrorAndNeverLoaded) {
    // The last case's 2 x 2 picture has 4 pixels, one more than this limit; its 16 bytes are 4
    // pixels of 4 bytes.
    device.Bitmaps().SetMaxPixels(3);
    struct Case {
        const char* what;
        std::function<void(JavaObject&)> start;
    } cases[] = {
        {"null bytes", [](JavaObject& d) { d.Call("decodeBytes", nullptr); }},
        {"not an image", [](JavaObject& d) { d.Call("decodeBytes", Bytes{1, 2, 3}); }},
        {"missing file", [](JavaObject& d) { d.Call("decodeFile", "/nonexistent/picture.png"); }},
        {"over the memory limit", [](JavaObject& d) { d.Call("decodeBytes", EncodePng(2, 2, Bytes(16, 7))); }},
    };
    // Each case gets a new decoder, so no flag of an earlier case can satisfy the wait.
    for (const Case& c : cases) {
        JavaObject decoder(BitmapDecoder::kClassName);
        c.start(decoder);
        WaitUntilDone(decoder);
        EXPECT_TRUE(decoder.Get<bool>("isError")) << c.what;
        EXPECT_FALSE(decoder.Get<bool>("loaded")) << c.what;
    }
}

// Many decoders publish while the main thread polls them: whenever "loaded" reads true, the other
// fields already hold the finished picture (ThreadSanitizer checks the ordering in its build).
TEST_F(BitmapDecoderTest, PollThatSeesLoadedSeesTheWholePicture) {
    const int width = 64, height = 32;
    Bytes png = EncodePng(width, height, Bytes(width * height * 4, 200));
    std::vector<JavaObject> decoders;
    // Held before the first decode is asked for, so that all eight are certain to be unfinished
    // when "loaded" is checked below.
    device.Bitmaps().Hold();
    for (int i = 0; i < 8; ++i) {
        decoders.emplace_back(BitmapDecoder::kClassName);
        decoders.back().Call("decodeBytes", png);
    }
    for (const JavaObject& decoder : decoders) EXPECT_FALSE(decoder.Get<bool>("loaded"));
    device.Bitmaps().Release();

    std::size_t seen = 0;
    std::vector<bool> done(decoders.size(), false);
    ASSERT_TRUE(WaitFor([&] {
        for (std::size_t i = 0; i < decoders.size(); ++i) {
            // Each decoder is checked once, at the first poll that sees it loaded; a later poll
            // could hide fields published too late.
            if (done[i] || !decoders[i].Get<bool>("loaded")) continue;
            done[i] = true;
            ++seen;
            EXPECT_EQ(decoders[i].Get<std::int32_t>("bitmapWidth"), width);
            EXPECT_EQ(decoders[i].Get<std::int32_t>("bitmapHeight"), height);
            // 64 * 32 * 4 = 8192 bytes.
            EXPECT_EQ(decoders[i].Get<Bytes>("bitmapBytes").size(), std::size_t(width * height * 4));
        }
        return seen == decoders.size();
    }));
    EXPECT_EQ(device.Bitmaps().DecodesStarted(), 8);
}

}  // namespace
}  // namespace android_side
