#include "app/VideoPlayerDemo.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "engine/kernel/Exceptions.h"
#include "media/player/IVideoPlayback.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/VideoPlayerComponent.h"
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
        if (!_open) {
            // A new open: the session still held is the last video's.
            _open = true;
            _stale = player->Session();
            _session.reset();
            _error.clear();
            _ended = false;
        }
        std::shared_ptr<IVideoPlayerSession> session = player->Session();
        if (session && session != _stale && session != _session) Follow(player, session);
        if (!_error.empty()) return Show(_error);
        if (!_session) return Show("loading");
        if (_ended) return Show("ended");
        std::shared_ptr<IVideoPlayback> playback = player->Playback();
        if (!playback->IsPlaying()) return Show(playback->CurrentTime() > 0 ? "paused" : "loading");
        const VideoStream& stream = _session->CurrentVideoStream();
        // The text changes with each whole second of the video, so it prints once a second.
        Show("playing " + Clock(playback->CurrentTime()) + " / " + Clock(playback->VideoLength()) + " quality" +
             (stream.Quality().empty() ? "" : " " + engine::Clip(stream.Quality())) + " - " +
             std::to_string(stream.Width()) + "x" + std::to_string(stream.Height()));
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
    }

    void Show(const std::string& state) {
        if (state == _state) return;
        _state = state;
        _host.Print("video: " + state);
    }

    DesktopHost& _host;
    bool _open = false;
    std::shared_ptr<IVideoPlayerSession> _stale;
    std::shared_ptr<IVideoPlayerSession> _session;
    std::string _state;
    std::string _error;
    bool _ended = false;
};

}  // namespace

void InstallVideoPlayerDemo(DesktopHost& host) {
    auto watch = std::make_shared<VideoPlayerWatch>(host);
    host.AddWatcher([watch](DesktopHost&) { watch->Check(); });
}

}  // namespace corvalin::host
