#include "app/VideoPlayerDemo.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "engine/kernel/Exceptions.h"
#include "engine/render/ExternalTexture.h"
#include "media/player/IVideoPlayback.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/ads/NativeAdView.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

std::string Clock(std::int64_t ms) {
    const std::int64_t seconds = ms > 0 ? ms / 1000 : 0;
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    }
    return text;
}

class VideoPlayerWatch : public IEventHandler<ShowStatusLabelEvent> {
public:
    explicit VideoPlayerWatch(DesktopHost& host) : _host(host) { EventPipe::Register<ShowStatusLabelEvent>(this); }
    ~VideoPlayerWatch() override { EventPipe::Unregister<ShowStatusLabelEvent>(this); }

    // The failure text of an open is what the status label shows for it.
    void OnEvent(ShowStatusLabelEvent message) override {
        if (message.Message.rfind("Error", 0) == 0) _error = message.Message;
    }

    void Check() {
        auto* navigation = Container::GetInstance<Navigation>().get();
        VideoPlayerComponent* window = navigation ? navigation->VideoPlayerWindowField.get() : nullptr;
        const std::shared_ptr<VideoPlayer> player = window ? window->presenter() : nullptr;
        if (!player || !player->IsOpen()) {
            if (_open) Show("closed");
            _open = false;
            return;
        }
        // The advert before the video is the app's own: it runs on simulated time.
        auto* card = window->gameObject()->GetComponentInChildren<NativeAdView>(true);
        if (!card || !card->gameObject()->activeSelf()) KeepRealTime();
        if (!_open) {
            // A new open: the session still held is the last video's.
            _open = true;
            _stale = player->Session();
            _session.reset();
            _error.clear();
            _ended = false;
            _streamTold = false;
        }
        std::shared_ptr<IVideoPlayerSession> session = player->Session();
        if (session && session != _stale && session != _session) Follow(player, session);
        if (!_error.empty()) {
            Show(_error);
            return TellStream(*window);
        }
        TellStream(*window);
        if (!_session) return Show("loading");
        if (_ended) return Show("ended");
        std::shared_ptr<IVideoPlayback> playback = player->Playback();
        if (!playback->IsPlaying()) return Show(playback->CurrentTime() > 0 ? "paused" : "loading");
        const VideoStream& stream = _session->CurrentVideoStream();
        // A file's stream has no size of its own (0 x 0): the picture's is shown.
        const bool sized = stream.Width() > 0 && stream.Height() > 0;
        if (!sized && _pictureWidth == 0) ReadPictureSize();
        const int width = sized ? stream.Width() : _pictureWidth;
        const int height = sized ? stream.Height() : _pictureHeight;
        // Until the first decoded picture replaces the 1 x 1 placeholder, the size is not known.
        if (width == 0) return;
        // The text changes with each whole second of the video, so it prints once a second.
        Show("playing " + Clock(playback->CurrentTime()) + " / " + Clock(playback->VideoLength()) + " quality" +
             (stream.Quality().empty() ? "" : " " + engine::Clip(stream.Quality())) + " - " + std::to_string(width) +
             "x" + std::to_string(height));
    }

private:
    // A new session: its seeks and its end are printed as they happen.
    void Follow(const std::shared_ptr<VideoPlayer>& player, const std::shared_ptr<IVideoPlayerSession>& session) {
        _session = session;
        std::weak_ptr<IVideoPlayerSession> followed = session;
        std::shared_ptr<IVideoPlayback> playback = player->Playback();
        playback->AddOnSeek([this, followed](std::int64_t time) {
            if (followed.lock() != _session) return;
            _ended = false;
            Show("seek " + Clock(time));
        });
        playback->AddOnVideoEnded([this, followed] {
            if (followed.lock() == _session) _ended = true;
        });
        if (_textureToken == 0) {
            // Both back ends put their pictures on the eyes; the token is kept for the run.
            auto picture = [this](const std::shared_ptr<engine::Texture>& texture) {
                if (texture != _picture.lock()) _pictureWidth = _pictureHeight = 0;
                _picture = texture;
            };
            _textureToken = player->RemotePlayback()->Player().AddOnRenderTextureReady(picture);
            player->LocalPlayback()->Player().AddOnRenderTextureReady(picture);
        }
    }

    // An online item's line, once per open: the streams and the one playing, or the open's failure.
    void TellStream(VideoPlayerComponent& window) {
        if (_streamTold) return;
        auto item = std::dynamic_pointer_cast<RemoteVideoItemDescription>(window.description());
        if (!item) return;
        const std::string label = "stream " + engine::Clip(item->schemeId());
        if (_session) {
            const VideoStream& stream = _session->CurrentVideoStream();
            _host.Print(label + ": " + std::to_string(_session->VideoStreams().size()) + " streams, playing " +
                        std::to_string(stream.Width()) + "x" + std::to_string(stream.Height()) + " " +
                        engine::Clip(stream.Url()));
        } else if (!_error.empty()) {
            _host.Print(label + " failed: " + engine::Clip(_error));
        } else {
            return;
        }
        _streamTold = true;
    }

    // The size of the picture on the eyes, once it has one (read once: it copies the picture).
    void ReadPictureSize() {
        auto external = std::dynamic_pointer_cast<engine::ExternalTexture>(_picture.lock());
        if (!external) return;
        auto pixels = external->ReadPixels();
        if (pixels && !pixels->rgba.empty() && pixels->width * pixels->height > 1) {
            _pictureWidth = pixels->width;
            _pictureHeight = pixels->height;
        }
    }

    // The phone's side opens and decodes the video in real time while the host's frames run as fast
    // as they can: while a video is open (its advert aside), a frame lasts at least a real 60 Hz
    // frame, so the player sees its stream as a user would.
    void KeepRealTime() {
        const auto now = std::chrono::steady_clock::now();
        if (_lastFrame.time_since_epoch().count() != 0 && now - _lastFrame < FRAME) {
            std::this_thread::sleep_for(FRAME - (now - _lastFrame));
        }
        _lastFrame = std::chrono::steady_clock::now();
    }

    void Show(const std::string& state) {
        if (state == _state) return;
        _state = state;
        _host.Print("video: " + state);
    }

    static constexpr std::chrono::microseconds FRAME{16667};

    DesktopHost& _host;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _open = false;
    std::shared_ptr<IVideoPlayerSession> _stale;
    std::shared_ptr<IVideoPlayerSession> _session;
    std::string _state;
    std::string _error;
    bool _ended = false;
    bool _streamTold = false;
    engine::EventToken _textureToken = 0;
    std::weak_ptr<engine::Texture> _picture;
    int _pictureWidth = 0;
    int _pictureHeight = 0;
};

}  // namespace

void InstallVideoPlayerDemo(DesktopHost& host) {
    auto watch = std::make_shared<VideoPlayerWatch>(host);
    host.AddWatcher([watch](DesktopHost&) { watch->Check(); });
}

}  // namespace corvalin::host
