// The engine's own video player component: plays one address (url) into a target render texture.
// The picture stays at the video's own size in the decoder's texture name; the target is pointed at
// that name each frame, so a reader of the target samples it scaled over the target (nothing is
// drawn on this machine). Time moves only by the frame time of the updates of an active player, in
// whole milliseconds with the rest carried to the next frame, as the host moves the Java side's
// media clock.
//
// Setting the url drops the decoder of the previous address and opens the new one paused through
// the installed factory; without a factory (or with an empty url) the player has nothing to play:
// not playing, time and length 0. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/IVideoDecoder.h"

namespace engine {

class VideoPlayer : public Component {
public:
    static constexpr int RENDER_EVENT_ID = 0x56504c52;

    VideoPlayer() = default;
    // A copy plays nothing until its url is set: decoders are not shared.
    VideoPlayer(const VideoPlayer& other) : Component(other), _target(other._target) {}

    // Installs the decoder factory for addresses set afterwards; returns the one it replaces.
    static VideoDecoderFactory SetDecoderFactory(VideoDecoderFactory factory);
    static bool HasDecoderFactory();

    const std::string& url() const { return _url; }
    void SetUrl(std::string url);
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target);

    void Play();
    void Pause();
    bool isPlaying() const { return _decoder && _decoder->Playing(); }
    bool isPrepared() const { return _decoder && _decoder->Prepared(); }
    // Seconds; setting it seeks (to the nearest millisecond).
    double time() const;
    void SetTime(double seconds);
    double length() const;

    void Update() override;
    void OnDestroy() override;

private:
    void ShowPicture();

    std::string _url;
    std::shared_ptr<RenderTexture> _target;
    std::shared_ptr<IVideoDecoder> _decoder;
    double _clockRestMs = 0.0;
};

}  // namespace engine
