// Stand-in of com.corvalin.external_texture.CameraExample, the phone-camera demo producer,
// constructed with (texture pool, ITextureIdListenerWrapperProxy). On its own thread it makes a
// kWidth x kHeight surface in the pool and announces its name (ready(id)); then, at every step of the
// media clock (MediaLibrary::Advance with a positive time), it draws the next frame of a numbered
// test pattern: frame n (from 1) shows n in solid 8 x 8 blocks, block k (row by row from the bottom
// left) white when bit k of n is set, black otherwise. release() gives the surface up and calls
// recycle(); nothing is drawn after it.
// Threads: methods from any thread; the listener is called on the camera's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "android/support/JavaThread.h"
#include "android/support/MediaLibrary.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class CameraExample : public engine::java::HostObject, public ClockedPlayer {
public:
    static constexpr const char* kClassName = "com.corvalin.external_texture.CameraExample";
    static constexpr int kBlock = 8;
    static constexpr int kWidth = 8 * kBlock;
    static constexpr int kHeight = 4 * kBlock;

    CameraExample(engine::java::JavaObject pool, engine::java::JavaObject textureListener);
    ~CameraExample() override;

    void Release();
    void Advance(std::int64_t ms) override;

    // The pattern of frame n, bottom row first.
    static std::vector<std::uint8_t> Pattern(std::uint32_t frame);
    // The frame number a kWidth x kHeight picture shows; nothing when it is not the pattern.
    static std::optional<std::uint32_t> FrameNumberOf(int width, int height, std::span<const std::uint8_t> rgba);

    // Test hooks: the last frame drawn (0 before the first); blocks until posted work has run.
    std::uint32_t LatestFrame() const { return _frame.load(); }
    void WaitIdle() { _thread.WaitIdle(); }

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<MediaLibrary> media);

private:
    std::shared_ptr<ExternalTexturesPoolWrapperObject> _pool;
    engine::java::JavaObject _textureListener;
    std::shared_ptr<ExternalTexturesPoolWrapperObject::Surface> _surface;  // camera thread
    std::atomic<std::uint32_t> _frame{0};
    std::atomic<bool> _released{false};
    JavaThread _thread{"CameraExample"};  // last: stopped first
};

}  // namespace android_side
