/*
 * Produces numbered black-and-white frames on a worker thread and can read the number back from a
 * picture. The constructor posts the creation of the surface, Advance posts one frame at a time,
 * and Release posts the hand-back, so while the worker runs the surface is touched on that thread
 * alone. The atomic released flag is shared with the callers and lets the surface be given up
 * once, by Release or by the destructor.
 */
#include "android/external_texture/CameraExample.h"

#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

using engine::java::JavaObject;

namespace {

// 64 / 8 = 8 columns; with 32 / 8 = 4 rows that makes 32 blocks, one for each bit of the frame
// number.
constexpr int kColumns = CameraExample::kWidth / CameraExample::kBlock;
constexpr int kBits = kColumns * (CameraExample::kHeight / CameraExample::kBlock);

// Pixel (20, 9) lies in column 2 of row 1, so it shows bit 1 * 8 + 2 = 10. The bound on block
// keeps the shift below the width of the 32-bit number, past which it would be undefined.
bool BitOf(std::uint32_t frame, int x, int y) {
    const int block = (y / CameraExample::kBlock) * kColumns + x / CameraExample::kBlock;
    return block < 32 && ((frame >> block) & 1u) != 0;
}

}  // namespace

// A first argument that is not a texture pool throws here, before any work is posted.
CameraExample::CameraExample(JavaObject pool, JavaObject textureListener)
    : HostObject(kClassName),
      _pool(ExternalTexturesPoolWrapperObject::From(pool)),
      _textureListener(std::move(textureListener)) {
    _thread.Post([this] {
        _surface = _pool->CreateSurface(kWidth, kHeight);
        _textureListener.Call("ready", _surface->Name());
    });
}

// After the stop the surface can be read from this thread. It is still null if it was never
// created, which ReleaseSurface accepts. The listener gets no recycle call on this path.
CameraExample::~CameraExample() {
    _thread.Stop();
    if (!_released.exchange(true)) _pool->ReleaseSurface(_surface);
}

void CameraExample::Release() {
    // The exchange lets only the first caller through, so recycle is not announced twice.
    if (_released.exchange(true)) return;
    _thread.Post([this] {
        _pool->ReleaseSurface(_surface);
        _textureListener.Call("recycle");
    });
}

// Only the sign of ms matters: Advance(1) and Advance(1000) each ask for one frame.
void CameraExample::Advance(std::int64_t ms) {
    if (ms <= 0 || _released.load()) return;
    _thread.Post([this] {
        // Checked again because Release may have been called after this task was posted.
        if (_released.load()) return;
        const std::uint32_t frame = _frame.load() + 1;
        _surface->Post(Pattern(frame));
        // Stored after the post, so LatestFrame never names a frame the surface has not been
        // offered. A plain load and store is enough, as only this thread writes the counter.
        _frame.store(frame);
    });
}

std::vector<std::uint8_t> CameraExample::Pattern(std::uint32_t frame) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t value = BitOf(frame, x, y) ? 255 : 0;
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = 255;
        }
    }
    return rgba;
}

// Reads the red byte of one corner pixel per block to collect the bits: blocks 0 and 2 white give
// 1 + 4 = 5. An all-black opaque picture yields 0, not an empty result.
std::optional<std::uint32_t> CameraExample::FrameNumberOf(int width, int height, std::span<const std::uint8_t> rgba) {
    static_assert(kBits >= 32, "the pattern holds a 32-bit frame number");
    if (width != kWidth || height != kHeight || rgba.size() != static_cast<std::size_t>(kWidth) * kHeight * 4) {
        return std::nullopt;
    }
    std::uint32_t frame = 0;
    for (int block = 0; block < 32; ++block) {
        const int x = (block % kColumns) * kBlock;
        const int y = (block / kColumns) * kBlock;
        if (rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4] != 0) frame |= 1u << block;
    }
    // Redraws the whole pattern for the number found, so a single differing pixel, alpha included,
    // rejects the picture.
    return Pattern(frame) == std::vector<std::uint8_t>(rgba.begin(), rgba.end()) ? std::optional(frame) : std::nullopt;
}

void CameraExample::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media) {
    runtime.Register(kClassName)
        .Constructor([media](JavaObject pool, JavaObject textureListener) {
            auto camera = std::make_shared<CameraExample>(pool, textureListener);
            // Tracking ties the camera to the media clock, whose steps arrive through Advance.
            media->Track(camera);
            return camera;
        })
        .Method("release", &CameraExample::Release);
}

}  // namespace android_side
