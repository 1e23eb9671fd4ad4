/*
 * Decodes encoded pictures to RGBA on one thread per decoder and publishes the result in fields
 * that the Java side polls. DecodeBytes and DecodeFile count a decode as started and post a task,
 * which ends in Decode or Fail. Both wait out a hold, write their result and then call Finished,
 * so that WaitIdle can compare the two counters in State. A path that skipped Finished would leave
 * WaitIdle blocked.
 */
#include "android/image_gallery/BitmapDecoder.h"

#include <fstream>
#include <iterator>

#include "android/support/ImageCodec.h"
#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

void BitmapDecoder::State::SetMaxPixels(std::int64_t maxPixels) {
    std::lock_guard guard(_lock);
    _maxPixels = maxPixels;
}

void BitmapDecoder::State::Hold() {
    std::lock_guard guard(_lock);
    _held = true;
}

void BitmapDecoder::State::Release() {
    {
        std::lock_guard guard(_lock);
        _held = false;
    }
    _released.notify_all();
}

int BitmapDecoder::State::DecodesStarted() const {
    std::lock_guard guard(_lock);
    return _decodesStarted;
}

void BitmapDecoder::State::WaitIdle() {
    std::unique_lock guard(_lock);
    _finished.wait(guard, [this] { return _held || _decodesFinished >= _decodesStarted; });
}

void BitmapDecoder::State::Finished() {
    {
        std::lock_guard guard(_lock);
        ++_decodesFinished;
    }
    _finished.notify_all();
}

void BitmapDecoder::State::WaitWhileHeld() {
    std::unique_lock guard(_lock);
    _released.wait(guard, [this] { return !_held; });
}

BitmapDecoder::BitmapDecoder(std::shared_ptr<State> state) : HostObject(kClassName), _state(std::move(state)) {}

BitmapDecoder::~BitmapDecoder() { _thread.Stop(); }

void BitmapDecoder::DecodeBytes(std::optional<std::vector<std::uint8_t>> bytes) {
    {
        std::lock_guard guard(_state->_lock);
        // Counted on the caller's thread before the task is posted, so a WaitIdle right after this
        // call already sees the decode as outstanding.
        ++_state->_decodesStarted;
    }
    _thread.Post([this, bytes = std::move(bytes)]() mutable {
        if (!bytes) return Fail();
        Decode(std::move(*bytes));
    });
}

void BitmapDecoder::DecodeFile(std::optional<std::string> path) {
    {
        std::lock_guard guard(_state->_lock);
        ++_state->_decodesStarted;
    }
    _thread.Post([this, path = std::move(path)] {
        if (!path) return Fail();
        std::ifstream file(*path, std::ios::binary);
        if (!file) return Fail();
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<std::uint8_t> encoded((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Decode(std::move(encoded));
    });
}

void BitmapDecoder::Decode(std::vector<std::uint8_t> encoded) {
    std::int64_t maxPixels;
    {
        // The limit is copied so that _lock is free during the decode; a later SetMaxPixels does
        // not touch a decode that is past this point.
        std::lock_guard guard(_state->_lock);
        maxPixels = _state->_maxPixels;
    }
    std::optional<RgbaImage> image = DecodeRgba(encoded, maxPixels, true, nullptr);
    if (!image) return Fail();
    // The decode itself is done by now; a hold delays only the publishing.
    _state->WaitWhileHeld();
    _width.store(image->width, std::memory_order_relaxed);
    _height.store(image->height, std::memory_order_relaxed);
    {
        std::lock_guard guard(_bytesLock);
        _bytes = std::move(image->pixels);
    }
    // Clears the flag an earlier failed decode may have left, before _loaded announces the new
    // picture.
    _isError.store(false, std::memory_order_release);
    _loaded.store(true, std::memory_order_release);
    _state->Finished();
}

void BitmapDecoder::Fail() {
    // Failures wait out a hold and count as finished just as successes do.
    _state->WaitWhileHeld();
    _isError.store(true, std::memory_order_release);
    _state->Finished();
}

std::optional<std::vector<std::uint8_t>> BitmapDecoder::BitmapBytes() const {
    std::lock_guard guard(_bytesLock);
    // A copy, since a later decode may replace the buffer; nullopt until one has succeeded.
    return _bytes;
}

void BitmapDecoder::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .Constructor([state] { return std::make_shared<BitmapDecoder>(state); })
        .Method("decodeBytes", &BitmapDecoder::DecodeBytes)
        .Method("decodeFile", &BitmapDecoder::DecodeFile)
        .Field("isError", &BitmapDecoder::IsError)
        .Field("loaded", &BitmapDecoder::Loaded)
        .Field("bitmapWidth", &BitmapDecoder::BitmapWidth)
        .Field("bitmapHeight", &BitmapDecoder::BitmapHeight)
        .Field("bitmapBytes", &BitmapDecoder::BitmapBytes);
}

}  // namespace android_side
