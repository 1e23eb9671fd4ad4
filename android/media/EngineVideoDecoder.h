// The engine video player's decoder on this machine: the Java side's FFmpeg player core
// (MediaDecoder) over one address, an http(s) stream or a local file, drawing into a texture pool
// of its own. The picture keeps the video's size (one surface, made with the first picture); the
// pool puts the newest picture into the surface's name in the render thread's turn. The clock is
// the engine player's: Advance is called with its frame time, so this decoder is not tracked by the
// media library. Install (done by Device) makes every engine video player open through it.
//
// Threads: as engine::IVideoDecoder (main thread, Render in the render turn); the decoder's own
// threads make the surface and post pictures.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "android/media/MediaDecoder.h"
#include "android/support/MediaLibrary.h"
#include "engine/video/IVideoDecoder.h"

namespace android_side {

class EngineVideoDecoder : public engine::IVideoDecoder {
public:
    // Opens `url` paused with the media library's time-outs.
    EngineVideoDecoder(const std::string& url, const MediaLibrary& media);
    ~EngineVideoDecoder() override;

    // The factory that opens addresses with `media`'s time-outs (read at each open).
    static engine::VideoDecoderFactory Factory(std::shared_ptr<MediaLibrary> media);

    void Advance(std::int64_t ms) override { _decoder->Advance(ms); }
    void SetPlaying(bool playing) override { _decoder->SetPlaying(playing); }
    void Seek(std::int64_t ms) override { _decoder->Seek(ms); }
    bool Prepared() const override { return _decoder->Prepared(); }
    bool Playing() const override { return _decoder->Playing(); }
    std::int64_t Position() const override { return _decoder->Position(); }
    std::int64_t Length() const override { return _decoder->Length(); }
    void Render() override { _pool->Render(); }
    std::int32_t PictureName() const override { return _pictureName.load(); }

private:
    // Declared before the decoder, whose threads use them: they go after it has stopped.
    std::shared_ptr<ExternalTexturesPoolWrapperObject> _pool = std::make_shared<ExternalTexturesPoolWrapperObject>();
    std::atomic<std::int32_t> _pictureName{0};
    std::unique_ptr<MediaDecoder> _decoder;
};

}  // namespace android_side
