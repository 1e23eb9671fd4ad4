/*
 * Drives one decoder from the frame clock and keeps the target texture pointed at its picture.
 * Setting an address replaces the decoder; each update advances it, queues its rendering and
 * republishes the picture name. An address set before a factory is installed has to be set again
 * to play.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <utility>

#include "engine/kernel/Debug.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Time.h"
#include "engine/render/GL.h"

namespace engine {

namespace {

// Empty until a factory is installed; as a local static it is built on first use.
VideoDecoderFactory& Factory() {
    static VideoDecoderFactory factory;
    return factory;
}

}  // namespace

VideoDecoderFactory VideoPlayer::SetDecoderFactory(VideoDecoderFactory factory) {
    return std::exchange(Factory(), std::move(factory));
}

bool VideoPlayer::HasDecoderFactory() { return static_cast<bool>(Factory()); }

void VideoPlayer::SetUrl(std::string url) {
    ENGINE_ASSERT_MAIN_THREAD();
    _url = std::move(url);
    _decoder.reset();
    _clockRestMs = 0.0;
    // With the decoder gone this sets the target's name to 0, so the early returns below leave no
    // picture of the previous address.
    ShowPicture();
    if (_url.empty()) return;
    if (!Factory()) {
        Debug::LogWarning("VideoPlayer: no video decoder is installed; nothing plays");
        return;
    }
    _decoder = Factory()(_url);
    ShowPicture();
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> target) {
    _target = std::move(target);
    ShowPicture();
}

void VideoPlayer::Play() {
    if (_decoder) _decoder->SetPlaying(true);
}

void VideoPlayer::Pause() {
    if (_decoder) _decoder->SetPlaying(false);
}

double VideoPlayer::time() const { return _decoder ? static_cast<double>(_decoder->Position()) / 1000.0 : 0.0; }

void VideoPlayer::SetTime(double seconds) {
    if (!_decoder || !std::isfinite(seconds)) return;
    _decoder->Seek(std::llround(seconds * 1000.0));
    // The fraction was left over from the old position and must not count towards the new one.
    _clockRestMs = 0.0;
}

double VideoPlayer::length() const { return _decoder ? static_cast<double>(_decoder->Length()) / 1000.0 : 0.0; }

void VideoPlayer::Update() {
    if (!_decoder) return;
    _clockRestMs += static_cast<double>(Time::deltaTime()) * 1000.0;
    // Truncates, keeping the fraction: a 16.7 ms frame advances 16 and carries 0.7; the next makes
    // 17.4, advancing 17 and carrying 0.4.
    const auto whole = static_cast<std::int64_t>(_clockRestMs);
    _clockRestMs -= static_cast<double>(whole);
    if (whole > 0) _decoder->Advance(whole);
    // The picture decoded by now reaches its name in the render thread's turn; a decoder dropped
    // before that turn is skipped.
    std::weak_ptr<IVideoDecoder> decoder = _decoder;
    GL::IssuePluginEvent(
        [decoder](int) {
            if (auto live = decoder.lock()) live->Render();
        },
        RENDER_EVENT_ID);
    ShowPicture();
}

void VideoPlayer::ShowPicture() {
    if (_target) _target->SetDrawnName(_decoder ? _decoder->PictureName() : 0);
}

void VideoPlayer::OnDestroy() {
    _decoder.reset();
    ShowPicture();
}

}  // namespace engine
