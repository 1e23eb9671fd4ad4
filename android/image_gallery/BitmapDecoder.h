// Stand-in of com.corvalin.image_gallery.BitmapDecoder: decodeBytes(byte[]) and decodeFile(String)
// return at once and decode on the decoder's own thread (PNG, JPEG, GIF's first frame). The
// result is published in the public fields bitmapWidth, bitmapHeight (int) and bitmapBytes (byte[],
// width x height x 4, R G B A, the bottom row first, the order in which the engine's textures take
// raw pixel data); then "loaded" (boolean) is set last, with release ordering, so a poll that sees
// loaded also sees the other three. A failure (null or unreadable data, a missing file, a picture
// over the memory limit, refused from its header before any pixel memory) sets "isError" instead. Each call starts a new decode; the fields show the
// last one to finish.
// Threads: methods and field reads from any thread; decoding on the decoder's thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "android/support/JavaThread.h"
#include "engine/java/HostObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class BitmapDecoder : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.image_gallery.BitmapDecoder";

    // Limits and test face shared by all decoders. Any thread.
    class State {
    public:
        // Pictures with more pixels fail as out of memory (default 8192 x 8192).
        void SetMaxPixels(std::int64_t maxPixels);
        // While held, decoders wait before publishing their result (tests of the poll).
        void Hold();
        void Release();
        int DecodesStarted() const;
        // Blocks until every decode started has published its result (or while held, at once).
        void WaitIdle();

    private:
        friend class BitmapDecoder;
        void WaitWhileHeld();
        void Finished();

        mutable std::mutex _lock;
        std::condition_variable _released;
        bool _held = false;
        std::int64_t _maxPixels = std::int64_t{8192} * 8192;
        int _decodesStarted = 0;
        int _decodesFinished = 0;
        std::condition_variable _finished;
    };

    explicit BitmapDecoder(std::shared_ptr<State> state);
    ~BitmapDecoder() override;

    void DecodeBytes(std::optional<std::vector<std::uint8_t>> bytes);
    void DecodeFile(std::optional<std::string> path);

    bool IsError() const { return _isError.load(std::memory_order_acquire); }
    bool Loaded() const { return _loaded.load(std::memory_order_acquire); }
    std::int32_t BitmapWidth() const { return _width.load(std::memory_order_relaxed); }
    std::int32_t BitmapHeight() const { return _height.load(std::memory_order_relaxed); }
    std::optional<std::vector<std::uint8_t>> BitmapBytes() const;

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    void Decode(std::vector<std::uint8_t> encoded);
    void Fail();

    std::shared_ptr<State> _state;
    std::atomic<bool> _isError{false};
    std::atomic<bool> _loaded{false};
    std::atomic<std::int32_t> _width{0};
    std::atomic<std::int32_t> _height{0};
    mutable std::mutex _bytesLock;
    std::optional<std::vector<std::uint8_t>> _bytes;
    JavaThread _thread{"BitmapDecoder"};  // last: stopped first
};

}  // namespace android_side
