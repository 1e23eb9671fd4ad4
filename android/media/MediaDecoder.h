// The Java side's one FFmpeg player core, shared by the streaming and the local-file back ends:
// opens a stream (one address, or a video address and a separate audio address played together),
// demuxes and decodes it on threads of its own (one per address) into a bounded queue of pictures
// and a null audio sink, and shows each picture at its time, scaled by swscale to its surface as
// RGBA and posted to the texture pool.
//
// Time is the media clock's: Advance(ms), called with each frame's time, moves the position only
// while pictures and samples are there. With a sound track the samples consumed by the sink are
// the clock; without one the pictures are. A clock that cannot move as far as asked is starved
// (Buffering). After the last picture and sample the position reaches the length and playback ends.
//
// Every opened stream reports exactly once: Events::ready (first picture shown, length known) or
// Events::failed with a short text naming the address without its query. Time-outs: opening gets
// connect + read time-out, each later read the read time-out; Stop (and the destructor) end any
// blocking I/O at once through FFmpeg's interrupt callback and join the threads.
//
// Threads: every method from any thread; events come on the decoder's threads, never under its lock.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"

namespace android_side {

class MediaDecoder {
public:
    using Surface = ExternalTexturesPoolWrapperObject::Surface;

    struct Source {
        std::string video;        // the address of the picture (and, without `audio`, the sound)
        std::string audio;        // a separate sound address, or empty
        std::string protocols;    // FFmpeg's protocol allow-list (MediaAddress)
        std::int64_t startMs = 0;  // where playback begins (a switch keeps the position)
        bool playWhenReady = true;
        int connectTimeoutMs = 5000;
        int readTimeoutMs = 10000;
    };

    struct Events {
        // Decoder thread, once the first picture's size is known: the surface to draw into.
        std::function<std::shared_ptr<Surface>(int width, int height)> surfaceFor;
        std::function<void(std::int64_t lengthMs)> ready;
        std::function<void(const std::string& text)> failed;
        // A Seek has its picture shown.
        std::function<void()> seeked;
    };

    MediaDecoder(Source source, Events events);
    ~MediaDecoder();
    MediaDecoder(const MediaDecoder&) = delete;
    MediaDecoder& operator=(const MediaDecoder&) = delete;

    void Advance(std::int64_t ms);
    void SetPlaying(bool playing);
    // Key frame before `ms`, then decoded up to it; the position reads `ms` at once.
    void Seek(std::int64_t ms);
    void Stop();

    bool Playing() const;
    bool Prepared() const;
    bool Ended() const;
    bool Buffering() const;
    std::int64_t Position() const;
    std::int64_t Length() const;  // 0 until prepared
    // Audio samples the null sink has consumed (48 kHz), for tests of the audio clock.
    std::int64_t ConsumedSamples() const;

    static constexpr int SINK_RATE = 48000;

private:
    struct State;
    class Input;

    std::shared_ptr<State> _state;
};

}  // namespace android_side
