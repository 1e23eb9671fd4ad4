/*
 * Checks how pictures are resized, cut into tiles, loaded and put on widgets. The resize tests
 * call the copy functions directly and compare bytes, partly with a slow copy written out here
 * that serves as the definition. The others use a fixture with an engine, an async manager and a
 * shared development server whose replies are scripted for each path. Loads finish through
 * promises or routines, so a test runs frames until the result has settled and only then reads it.
 * Failures are judged by the rejection text or by the error lines logged, and by whether the
 * widget kept its texture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "android/Device.h"
#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/ArgumentOutOfRangeError.h"
#include "core/util/TextureExtensions.h"
#include "core/util/TextureLoaderWrapper.h"
#include "engine/io/File.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RawImage.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

using namespace corvalin;
using engine::Promise;
using Bytes = std::vector<std::uint8_t>;
using TexturePtr = std::shared_ptr<engine::Texture2D>;

namespace {

// Both channel counts get the same value. The length of the data is not checked against the size,
// which lets a test build an image whose array is too short.
DecodedImage Image(int width, int height, int channels, Bytes data) {
    return {width, height, channels, channels, std::make_shared<Bytes>(std::move(data))};
}

// Copies the area into an image of exactly the wanted size, so the result has no margin and can be
// compared as a whole.
Bytes Resized(const DecodedImage& source, PixelRect area, PixelSize size) {
    DecodedImage dest = Image(size.width, size.height, source.Channels,
                              Bytes(static_cast<std::size_t>(size.width * size.height * source.Channels)));
    TextureExtensions::CopyLinear(source, area, dest, {0, 0, size.width, size.height});
    return *dest.Data;
}

Bytes TestImage(const std::string& name) {
    return engine::File::ReadAllBytes(std::string(CORVALIN_TEST_DATA_DIR) + "/images/" + name);
}

// Goes by iterators and not by a terminating zero, so picture bytes with zeros in them reach the
// reply body whole.
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(TextureResize, BlendsNeighboursInTheFlatArray) {
    struct Case {
        DecodedImage source;
        PixelSize size;
        Bytes expected;
    };
    // The step is source size over target size. From 4 to 3 pixels it is 1.333, so the samples lie
    // at 0, 1.333 and 2.667 and give 0, 53.3 and 106.7. The fraction is dropped, hence 53 and 106.
    const Case cases[] = {
        {Image(4, 1, 1, {0, 40, 80, 120}), {3, 1}, {0, 53, 106}},
        // The 23 that ends the first row blends 20 with 30, the first pixel of the next source row.
        {Image(2, 2, 1, {10, 20, 30, 40}), {3, 3}, {10, 16, 23, 23, 30, 34, 33, 37, 40}},
        // Two channels stay apart; the last pixel stands in for everything past the end.
        {Image(2, 1, 2, {0, 200, 100, 100}), {3, 1}, {0, 200, 66, 133, 100, 100}},
        {Image(1, 1, 3, {7, 8, 9}), {2, 2}, {7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resized(c.source, {0, 0, c.source.Width, c.source.Height}, c.size), c.expected);
    }
}

// The copy as its arithmetic is defined, one pixel at a time, for comparison.
Bytes ReferenceCopy(const DecodedImage& source, PixelRect srcRect, PixelSize size) {
    const int c = source.Channels;
    Bytes dest(static_cast<std::size_t>(size.width) * size.height * c);
    const std::vector<std::uint8_t>& src = *source.Data;
    // Bytes in one row of the source and of the target. The offsets below are 64-bit, so large
    // images do not overflow them.
    const std::int64_t S = std::int64_t{source.Width} * c, D = std::int64_t{size.width} * c;
    // Offset of the last whole pixel. Offsets beyond it are pulled back to it, so samples past the
    // end repeat that pixel instead of reading outside the array.
    const std::int64_t M = static_cast<std::int64_t>(src.size()) - c;
    // Divides by the size and not by the size less one, so the first samples meet but the last
    // target pixel falls short of the area's far edge when shrinking.
    const float stepX = static_cast<float>(srcRect.width) / static_cast<float>(size.width);
    const float stepY = static_cast<float>(srcRect.height) / static_cast<float>(size.height);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
    // The position grows by adding the step and is not computed as i * step. Float rounding adds
    // up differently in the two, and a different sum could change a byte.
    float sy = 0;
    for (int i = 0; i < size.height; ++i) {
        const auto y0 = static_cast<std::int64_t>(std::floor(sy));
        const float fy = sy - static_cast<float>(y0);
        const std::int64_t rowStart = S * (srcRect.y + y0);
        std::int64_t out = D * i;
        float sx = 0;
        for (int k = 0; k < size.width; ++k) {
            const auto x0 = static_cast<std::int64_t>(std::floor(sx));
            const float fx = sx - static_cast<float>(x0);
            // Only the end of the array limits an offset, not the end of a row or of the area, so
            // the right neighbour of a row's last pixel is the first pixel of the next row.
            const std::int64_t p00 = std::min(rowStart + (srcRect.x + x0) * c, M);
            // The lower row is found from the offset already limited, so below the last row its
            // left and right samples both fall back to the last pixel.
            const std::int64_t p01 = std::min(p00 + c, M), p10 = std::min(p00 + S, M), p11 = std::min(p10 + c, M);
            for (int ch = 0; ch < c; ++ch) {
                const float top = lerp(src[p00 + ch], src[p01 + ch], fx);
                const float bottom = lerp(src[p10 + ch], src[p11 + ch], fx);
                // Blends sideways in both rows first, then downwards. The cast cuts the fraction
                // off, and rounding here would change many of the expected bytes.
                dest[out + ch] = static_cast<std::uint8_t>(static_cast<std::int32_t>(lerp(top, bottom, fy)));
            }
            out += c;
            sx += stepX;
        }
        sy += stepY;
    }
    return dest;
}

// Small copies and copies large enough to share their rows with the thread pool, at steps above,
// below and at 1, write the bytes of the one-pixel definition.
TEST(TextureResize, EveryCopyWritesTheBytesOfTheDefinition) {
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random(11);
    struct Case {
        int width, height, channels;
        PixelRect area;
        PixelSize size;
    };
    const Case cases[] = {
        {37, 23, 3, {3, 2, 30, 19}, {13, 7}},
        {700, 420, 4, {0, 0, 700, 420}, {700, 420}},   // 1:1, shared rows
        {700, 420, 4, {50, 20, 650, 400}, {640, 420}},  // shrinking sideways, growing downwards
        {900, 600, 1, {0, 0, 900, 600}, {1200, 1001}},  // growing, one channel
        {640, 480, 3, {1, 1, 639, 479}, {512, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "x" << c.channels << " to " << c.size.width
                                          << "x" << c.size.height);
        Bytes pixels(static_cast<std::size_t>(c.width) * c.height * c.channels);
        for (auto& byte : pixels) byte = static_cast<std::uint8_t>(random());
        const DecodedImage source = Image(c.width, c.height, c.channels, pixels);
        // A mismatch reports the traced sizes and not the bytes, which number more than a million
        // in the larger cases.
        EXPECT_TRUE(Resized(source, c.area, c.size) == ReferenceCopy(source, c.area, c.size));
    }
}

TEST(TextureResize, TheFourPixelFormWritesTheSameBytes) {
    std::mt19937 random(7);
    for (int channels : {1, 3, 4}) {
        const int width = 37, height = 23;
        Bytes pixels(static_cast<std::size_t>(width * height * channels));
        for (auto& byte : pixels) byte = static_cast<std::uint8_t>(random());
        const DecodedImage source = Image(width, height, channels, pixels);
        const PixelRect area{3, 2, 30, 19};
        // The widths are multiples of four, so steps of four pixels cover each row with none left
        // over.
        for (PixelSize size : {PixelSize{8, 5}, PixelSize{12, 40}, PixelSize{64, 3}}) {
            DecodedImage four = Image(size.width, size.height, channels, Bytes(size.width * size.height * channels));
            TextureExtensions::CopyLinear4(source, area, four, {0, 0, size.width, size.height});
            // One column wider, so the copy takes the one-pixel loop.
            const int wide = size.width + 1;
            DecodedImage one = Image(wide, size.height, channels, Bytes(wide * size.height * channels));
            TextureExtensions::CopyLinear(source, area, one, {0, 0, size.width, size.height});
            // The two images have different row lengths, so they cannot be compared as a whole.
            // Each row is found with its own stride, and the extra column is left out.
            for (int row = 0; row < size.height; ++row) {
                const auto* a = four.Data->data() + row * size.width * channels;
                const auto* b = one.Data->data() + row * wide * channels;
                ASSERT_TRUE(std::equal(a, a + size.width * channels, b)) << channels << " channels, row " << row;
            }
            EXPECT_EQ(*four.Data, Resized(source, area, size)) << "CopyLinear hands over to the four-pixel form";
        }
    }
}

TEST(TextureResize, RectanglesOutsideTheirImagesAreRefused) {
    const DecodedImage source = Image(4, 4, 1, Bytes(16));
    DecodedImage dest = Image(2, 2, 1, Bytes(4));
    // In order: a negative start, a right edge at 3 + 2 = 5 in a width of 4, a height of 5 in 4,
    // and then targets that reach 3 in a 2 x 2 image, first sideways and then downwards.
    const std::pair<PixelRect, PixelRect> refused[] = {
        {{-1, 0, 2, 2}, {0, 0, 2, 2}}, {{3, 0, 2, 2}, {0, 0, 2, 2}}, {{0, 0, 4, 5}, {0, 0, 2, 2}},
        {{0, 0, 4, 4}, {1, 0, 2, 2}},  {{0, 0, 4, 4}, {0, 0, 2, 3}},
    };
    for (const auto& [from, to] : refused) {
        EXPECT_THROW(TextureExtensions::CopyLinear(source, from, dest, to), engine::ArgumentException);
    }
    // The rectangles fit here, but 2 x 2 pixels need four bytes and the array holds three.
    DecodedImage shortArray = Image(2, 2, 1, Bytes(3));
    EXPECT_THROW(TextureExtensions::CopyLinear(source, {0, 0, 4, 4}, shortArray, {0, 0, 2, 2}),
                 engine::ArgumentException);
    // Channel counts have to agree, since the copy does not convert between them.
    DecodedImage moreChannels = Image(2, 2, 2, Bytes(8));
    EXPECT_THROW(TextureExtensions::CopyLinear(source, {0, 0, 4, 4}, moreChannels, {0, 0, 2, 2}),
                 engine::ArgumentException);
    EXPECT_NO_THROW(TextureExtensions::CopyLinear(source, {0, 0, 4, 4}, dest, {0, 0, 2, 0})) << "nothing to write";
    EXPECT_NO_THROW(TextureExtensions::CopyLinear(source, {0, 0, 4, 4}, dest, {0, 0, -3, 2})) << "nothing to write";
    // Still zero: neither the refused copies nor the empty ones wrote to the target.
    EXPECT_EQ(*dest.Data, Bytes(4));
}

TEST(TextureResize, TheTileSizeKeepsTheAspectUpTo1024) {
    // A tile is a quarter of each side, rounded down, so 4095 gives 1023. If a side exceeds 1024
    // both shrink together: 4100 x 2050 has a quarter width of 1025, which becomes 1024 with a
    // height of 512.
    const std::pair<PixelSize, PixelSize> cases[] = {
        {{10, 10}, {2, 2}},         {{4100, 2050}, {1024, 512}}, {{1000, 3000}, {250, 750}},
        {{4095, 4095}, {1023, 1023}}, {{8192, 8192}, {1024, 1024}},
    };
    for (const auto& [image, tile] : cases) {
        const PixelSize got = TextureExtensions::SliceTileSize(image.width, image.height);
        EXPECT_EQ(got.width, tile.width) << image.width << " x " << image.height;
        EXPECT_EQ(got.height, tile.height) << image.width << " x " << image.height;
    }
}

class TextureExtensionsTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // The server is shared between tests, so replies and recorded requests of an earlier one
        // would otherwise still be there and upset the request counts.
        server.ClearScriptedReplies();
        server.ClearRequests();
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            // Only errors are kept; lines of other levels are dropped and cannot fail a count.
            if (level == AppLogLevel::Error) errors.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    // Frames until `done`, giving real time to transfers and worker tasks.
    static bool FramesUntil(const std::function<bool()>& done) {
        // Gives up after 3000 frames, which is at least about three seconds of waiting, so a load
        // that never ends fails its test instead of hanging it.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a result that arrived in the last frame still counts. False means the
        // wait ran out.
        return done();
    }
    // True for a rejection as well as for a success, so the caller still has to look at which of
    // the two it got.
    template <typename T>
    static bool Settle(const Promise<T>& promise) {
        return FramesUntil([&] { return !promise.IsPending(); });
    }
    // Call it on a settled promise: the handler writes to a local variable and has to run before
    // the return. A resolved promise gives an empty text.
    template <typename T>
    static std::string ErrorOf(const Promise<T>& promise) {
        std::string message;
        promise.Catch([&](const std::exception_ptr& error) { message = engine::Message(error); });
        return message;
    }
    // The body goes out as plain binary whatever it holds, so the reply's content type never says
    // that it is a picture.
    void Serve(const std::string& path, const Bytes& body, int status = 200) {
        server.ScriptReply("GET", "/static/" + path, {status, {}, Text(body), "application/octet-stream"});
    }
    std::string Url(const std::string& path) const { return server.staticBaseUrl() + path; }
    engine::ui::RawImage* Widget() { return engine::GameObject::Create("Image")->AddComponent<engine::ui::RawImage>(); }

    devservices::DevServer& server = testsupport::SharedDevServer();
    std::vector<std::string> errors;
};

TEST_F(TextureExtensionsTest, ResizingRunsOnAWorkerAndSettlesOnTheMainThread) {
    Promise<Bytes> resized = TextureExtensions::GetResizedBytes(Image(4, 1, 1, {0, 40, 80, 120}), {0, 0, 4, 1}, {3, 1});
    bool onMain = false;
    // Registered while the work may still be running, so it records the thread on which the
    // promise settles.
    resized.Then([&](const Bytes&) { onMain = engine::IsMainThread(); });
    ASSERT_TRUE(Settle(resized));
    EXPECT_TRUE(onMain);
    resized.Then([](const Bytes& bytes) { EXPECT_EQ(bytes, (Bytes{0, 53, 106})); });

    // The area ends at 2 + 4 = 6 in a source 4 pixels wide. The refusal arrives as a rejection and
    // is not thrown at the call.
    Promise<Bytes> refused = TextureExtensions::GetResizedBytes(Image(4, 1, 1, {0, 40, 80, 120}), {2, 0, 4, 1}, {3, 1});
    ASSERT_TRUE(Settle(refused));
    std::string fullText;
    refused.Catch([&](const std::exception_ptr& error) { fullText = engine::FullText(error); });
    EXPECT_NE(fullText.find("outside the source image"), std::string::npos) << fullText;
}

TEST_F(TextureExtensionsTest, SlicingCutsSixteenTilesInRowOrderTheLastColumnAndRowTakingTheRest) {
    Bytes pixels(100);
    // The largest value is 99 * 2 = 198, so each pixel has its own value and a tile cut at the
    // wrong place shows.
    for (int i = 0; i < 100; ++i) pixels[i] = static_cast<std::uint8_t>(i * 2);
    const DecodedImage image = Image(10, 10, 1, pixels);
    auto sliced = TextureExtensions::GetSlicedTextures4X4(image, true);
    ASSERT_TRUE(Settle(sliced));
    std::vector<TexturePtr> tiles;
    sliced.Then([&](const std::vector<TexturePtr>& made) { tiles = made; });
    // Stops here if the promise was rejected, since the loops below index 16 tiles.
    ASSERT_EQ(tiles.size(), 16u);
    // The spelling is that of the logged line and has to match it.
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "slice wil have size: (2, 2)"), logLines.end());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const TexturePtr& tile = tiles[r * 4 + c];
            ASSERT_EQ(tile->width(), 2);
            ASSERT_EQ(tile->height(), 2);
            EXPECT_EQ(tile->format(), engine::TextureFormat::R8);
            EXPECT_FALSE(tile->isReadable());
            EXPECT_EQ(tile->wrapMode(), engine::TextureWrapMode::Clamp);
            // 10 / 4 gives tiles of 2, which leaves 2 pixels over. The last column and row begin
            // at 6 and take 4 pixels, squeezed into the same 2 x 2 tile.
            const PixelRect area{c * 2, r * 2, c == 3 ? 4 : 2, r == 3 ? 4 : 2};
            const Bytes expected = Resized(image, area, {2, 2});
            EXPECT_EQ(Bytes(tile->uploadedData().begin(), tile->uploadedData().end()), expected) << r << ", " << c;
        }
    }
    // In the last column the step is 4 / 2 = 2, so its second pixel comes from x = 6 + 2 = 8,
    // whose value is 16. This checks the area without relying on the resize helper.
    EXPECT_EQ(tiles[3]->uploadedData()[1], 2 * (6 + 2)) << "column 3 strides over a 4-pixel-wide area";

    auto empty = TextureExtensions::GetSlicedTextures4X4(Image(0, 0, 4, {}), false);
    // No frame has run, so an empty image is turned down at the call itself and not by a worker.
    EXPECT_FALSE(empty.IsPending());
    EXPECT_FALSE(ErrorOf(empty).empty());
}

TEST_F(TextureExtensionsTest, PngAndJpegDownloadsAreDecodedByTheEngineEvenUnderACapitalGifName) {
    Serve("images/rgba.png", TestImage("rgba_4x3.png"));
    // JPEG bytes under a name ending in capitals: the upper-case ending does not select the GIF
    // decoder, and the picture is read by its content.
    Serve("images/shouting.GIF", TestImage("quadrants_16x16.jpg"));
    for (const auto& [path, width] : {std::pair{"images/rgba.png", 4}, std::pair{"images/shouting.GIF", 16}}) {
        auto loaded = TextureExtensions::LoadTexture(Url(path), true, false);
        ASSERT_TRUE(Settle(loaded)) << path;
        TexturePtr texture;
        loaded.Then([&](const TexturePtr& made) { texture = made; });
        ASSERT_NE(texture, nullptr) << path << ": " << ErrorOf(loaded);
        EXPECT_EQ(texture->width(), width) << path;
        // With true as the second argument the pixels are not kept readable; the GIF test passes
        // false and gets a readable texture.
        EXPECT_FALSE(texture->isReadable()) << path;
    }
    Serve("images/missing.png", Bytes{'n', 'o'}, 404);
    auto missing = TextureExtensions::LoadTexture(Url("images/missing.png"), true, true);
    ASSERT_TRUE(Settle(missing));
    // Searching backwards from position 0 matches only at the start, so the message has to begin
    // with the status.
    EXPECT_EQ(ErrorOf(missing).rfind("404", 0), 0u) << ErrorOf(missing);
}

// An error page sent with status 200 is no picture: the load rejects, naming the address without
// its query, and the widget form logs one line and leaves the widget as it was.
TEST_F(TextureExtensionsTest, AnHtmlBodyWithStatus200RejectsTheLoad) {
    server.ScriptReply("GET", "/static/images/avatar.png",
                       {200, {}, "<html><body>Please log in</body></html>", "text/html"});
    auto loaded = TextureExtensions::LoadTexture(Url("images/avatar.png?token=secret"), true, true);
    ASSERT_TRUE(Settle(loaded));
    EXPECT_EQ(ErrorOf(loaded), "No PNG or JPEG picture at " + Url("images/avatar.png"));

    engine::ui::RawImage* widget = Widget();
    auto placeholder = engine::Texture2D::Create(2, 2);
    // A texture set beforehand shows whether the failed load touched the widget, which a null one
    // could not tell apart from a cleared one.
    widget->SetTexture(placeholder);
    TextureExtensions::LoadTexture(widget, Url("images/avatar.png"));
    ASSERT_TRUE(FramesUntil([&] { return !errors.empty(); }));
    // A few more frames give a second log line or a late change of texture the time to appear
    // before both are checked.
    Frames(3);
    EXPECT_EQ(errors, (std::vector<std::string>{"TextureExtensions: No PNG or JPEG picture at " + Url("images/avatar.png")}));
    EXPECT_EQ(widget->texture(), placeholder);
}

TEST_F(TextureExtensionsTest, BytesBecomeATextureWhateverTheyHold) {
    EXPECT_EQ(TextureExtensions::GetTextureFromBytes(nullptr, false), nullptr);
    const Bytes png = TestImage("rgba_4x3.png");
    TexturePtr decoded = TextureExtensions::GetTextureFromBytes(&png, false);
    EXPECT_EQ(decoded->width(), 4);
    EXPECT_TRUE(decoded->isReadable());
    const Bytes garbage{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    TexturePtr undecoded = TextureExtensions::GetTextureFromBytes(&garbage, true);
    // Bytes that hold no picture still give a texture, 2 pixels wide, so a pointer that is not
    // null does not prove that decoding worked.
    ASSERT_NE(undecoded, nullptr);
    EXPECT_EQ(undecoded->width(), 2);
}

TEST_F(TextureExtensionsTest, GifImagesAndFilesGoThroughTheAndroidDecoder) {
    // Stands in for the Android side that the GIF and file decoders call, and has to live until
    // their promises have settled.
    android_side::Device device;
    Serve("images/palette.gif", TestImage("palette_3x2.gif"));
    auto loaded = TextureExtensions::LoadTexture(Url("images/palette.gif"), false, false);
    ASSERT_TRUE(Settle(loaded));
    TexturePtr texture;
    loaded.Then([&](const TexturePtr& made) { texture = made; });
    ASSERT_NE(texture, nullptr) << ErrorOf(loaded);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->format(), engine::TextureFormat::RGBA32);
    EXPECT_EQ(texture->mipmapCount(), 1);
    EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(texture->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_TRUE(texture->isReadable());

    auto file = TextureExtensions::DecodeFile(std::string(CORVALIN_TEST_DATA_DIR) + "/images/rgba_4x3.png");
    ASSERT_TRUE(Settle(file));
    file.Then([](const DecodedImage& image) {
        EXPECT_EQ(image.Width, 4);
        EXPECT_EQ(image.Height, 3);
        EXPECT_EQ(image.Channels, 4);
        EXPECT_EQ(image.SourceChannels, 4);
        EXPECT_EQ(image.Data->size(), 4u * 3u * 4u);
    });
    // The handler above does not run after a rejection, and its checks would then be passed over
    // unnoticed. This line catches that case.
    EXPECT_EQ(file.state(), engine::PromiseState::Resolved);

    // Bad bytes and a path that does not exist end with the same text, so a caller cannot tell the
    // two apart by it.
    for (auto failed : {TextureExtensions::DecodeBytes({'n', 'o', 'p', 'e'}), TextureExtensions::DecodeFile("/no/such.png")}) {
        ASSERT_TRUE(Settle(failed));
        EXPECT_EQ(ErrorOf(failed), TextureExtensions::DECODER_ERROR);
    }
}

TEST_F(TextureExtensionsTest, AGifAddressNeedsAValidFormatBeforeAnythingStarts) {
    try {
        // The value 7 is refused by an exception at the call and not through the promise, so
        // callers have to expect both kinds of failure.
        TextureExtensions::LoadStbImage(Url("images/palette.gif"), static_cast<StbImageTextureFormat>(7));
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "textureFormat");
    }
    EXPECT_TRUE(server.requests().empty());
    // Other paths go to the file decoder; without an Android side that fails as a rejection.
    auto other = TextureExtensions::LoadStbImage("/photos/one.png", static_cast<StbImageTextureFormat>(7));
    // The same format value is not refused on this path: a promise comes back, already rejected.
    EXPECT_FALSE(other.IsPending());
    EXPECT_FALSE(ErrorOf(other).empty());
}

TEST_F(TextureExtensionsTest, TheOldLoaderSetsTheWidgetOnSuccessAndLogsAllFailuresBut404) {
    Serve("images/rgba.png", TestImage("rgba_4x3.png"));
    Serve("images/missing.png", Bytes{'n', 'o'}, 404);
    Serve("images/broken.png", Bytes{'o', 'o', 'p', 's'}, 500);
    Serve("images/text.png", Bytes{'t', 'e', 'x', 't'});
    struct Case {
        const char* url;
        bool sets;
        std::size_t errors;
    };
    const auto previous = engine::Texture2D::Create(1, 1);
    // A missing picture is silent, while a server error and a body that is no picture each log one
    // line. Only the first case replaces the texture.
    for (const Case& c : {Case{"images/rgba.png", true, 0}, Case{"images/missing.png", false, 0},
                          Case{"images/broken.png", false, 1}, Case{"images/text.png", false, 1}}) {
        errors.clear();
        engine::ui::RawImage* widget = Widget();
        widget->SetTexture(previous);
        // The handle ends after a failure too, so waiting for it works for each row of the table.
        engine::RoutineHandle handle = TextureExtensions::GoodOldLoadTexture(widget, Url(c.url));
        ASSERT_TRUE(FramesUntil([&] { return handle.isDone(); })) << c.url;
        EXPECT_EQ(widget->texture() != previous, c.sets) << c.url;
        EXPECT_EQ(errors.size(), c.errors) << c.url;
    }
    server.ClearRequests();
    engine::ui::RawImage* widget = Widget();
    for (const char* nothing : {"", "null"}) {
        // An empty address and the word "null" finish at once, before any frame, and send no
        // request.
        EXPECT_TRUE(TextureExtensions::GoodOldLoadTexture(widget, nothing).isDone());
    }
    Frames(2);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(widget->texture(), nullptr);
}

TEST_F(TextureExtensionsTest, TheWidgetLoaderLogsAFailureAndSkipsAWidgetThatIsGone) {
    Serve("images/rgba.png", TestImage("rgba_4x3.png"));
    engine::ui::RawImage* widget = Widget();
    TextureExtensions::LoadTexture(widget, Url("images/rgba.png"));
    ASSERT_TRUE(FramesUntil([&] { return widget->texture() != nullptr; }));

    engine::ui::RawImage* gone = Widget();
    TextureExtensions::LoadTexture(gone, Url("images/rgba.png"));
    // Destroyed while its load is still under way, so the finished load has to notice that the
    // widget is gone.
    engine::Object::DestroyImmediate(gone->gameObject());
    Frames(20);  // the texture arrives for nobody

    Serve("images/missing.png", Bytes{'n', 'o'}, 404);
    TextureExtensions::LoadTexture(Widget(), Url("images/missing.png"));
    ASSERT_TRUE(FramesUntil([&] { return !errors.empty(); }));
    // Reading the first error also covers the destroyed widget: had its load logged anything, that
    // line would stand here instead of the 404.
    EXPECT_EQ(errors[0].rfind("TextureExtensions: 404", 0), 0u) << errors[0];
}

TEST_F(TextureExtensionsTest, TheSharedLoaderServesQueuedWidgetsOnceAndLaterOnesAtOnce) {
    Serve("images/rgba.png", TestImage("rgba_4x3.png"));
    TextureLoaderWrapper wrapper(Url("images/rgba.png"));
    engine::ui::RawImage* first = Widget();
    engine::ui::RawImage* gone = Widget();
    wrapper.ApplyTextureOnLoad(first);
    wrapper.ApplyTextureOnLoad(gone);
    wrapper.ApplyTextureOnLoad(nullptr);
    // The null widget is queued like the others and is passed over only when the texture arrives.
    EXPECT_EQ(wrapper.QueuedCount(), 3u);
    engine::Object::DestroyImmediate(gone->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return wrapper.texture() != nullptr; }));
    EXPECT_EQ(first->texture(), wrapper.texture());
    // The queue is emptied completely, including the null entry and the destroyed widget.
    EXPECT_EQ(wrapper.QueuedCount(), 0u);

    engine::ui::RawImage* late = Widget();
    wrapper.ApplyTextureOnLoad(late);
    // No frame runs between the call and this check, so a loaded texture is handed over at once
    // and not queued.
    EXPECT_EQ(late->texture(), wrapper.texture());
    EXPECT_EQ(wrapper.QueuedCount(), 0u);
    // Four calls to the loader led to a single request.
    EXPECT_EQ(server.requests().size(), 1u);

    Serve("images/missing.png", Bytes{'n', 'o'}, 404);
    std::vector<std::string> promiseErrors;
    // Replaces the fixture's listener to record tags of any level in place of the error texts.
    AppLog::SetListener([&](AppLogLevel, const std::string& tag, const std::string&) { promiseErrors.push_back(tag); });
    TextureLoaderWrapper failing(Url("images/missing.png"));
    failing.ApplyTextureOnLoad(Widget());
    ASSERT_TRUE(FramesUntil([&] { return !promiseErrors.empty(); }));
    EXPECT_EQ(promiseErrors, std::vector<std::string>{"IPromiseExtentions"});
    EXPECT_EQ(failing.QueuedCount(), 1u) << "a failed load keeps its widgets waiting";
}

TEST_F(TextureExtensionsTest, TheCacheStaysEmpty) {
    const auto texture = engine::Texture2D::Create(1, 1);
    TextureExtensions::AddTextureToCache("a", texture, 1);
    TextureExtensions::ReturnTextureToCache("a");
    TextureExtensions::KillOneUnusedTextureInCache();
    TextureExtensions::CleanupTextureCache();
    TextureExtensions::PreloadTextureInCache("a");
    // The texture added above is not counted, so callers cannot rely on the cache to keep one for
    // them.
    EXPECT_EQ(TextureExtensions::TextureCacheCount(), 0u);
    TextureExtensions::ForceCleanupTextureCache();
    Frames(1);
    // The frame gives a requested destruction time to take effect. The texture has to outlast the
    // forced cleanup because the caller still owns it.
    EXPECT_TRUE(texture->IsAlive());
}

}  // namespace
