// One opened video address as the engine's video player drives it: a clock moved by the player,
// play and pause, seek, and the newest picture kept in a texture name at the video's own size.
// Decoders are made by the factory the host or a test installs (VideoPlayer::SetDecoderFactory);
// the engine carries no decoder of its own.
//
// Threads: every method on the main thread, Render in the render-thread turn (GL plug-in event);
// a decoder may decode on threads of its own behind these calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class IVideoDecoder {
public:
    virtual ~IVideoDecoder() = default;

    // Moves the position on by `ms` while playing and prepared (never past the length).
    virtual void Advance(std::int64_t ms) = 0;
    virtual void SetPlaying(bool playing) = 0;
    // The position reads `ms` at once (clamped to the length once it is known).
    virtual void Seek(std::int64_t ms) = 0;
    // The address is open and its length known.
    virtual bool Prepared() const = 0;
    // Prepared, asked to play and not at its end.
    virtual bool Playing() const = 0;
    virtual std::int64_t Position() const = 0;
    // 0 until prepared.
    virtual std::int64_t Length() const = 0;
    // Render-thread turn: puts the newest decoded picture into its texture name.
    virtual void Render() = 0;
    // The texture name holding the picture at the video's own size; 0 before the first picture.
    virtual std::int32_t PictureName() const = 0;
};

// Opens `url` paused; nothing (null) when the address cannot be handled at all.
using VideoDecoderFactory = std::function<std::shared_ptr<IVideoDecoder>(const std::string& url)>;

}  // namespace engine
