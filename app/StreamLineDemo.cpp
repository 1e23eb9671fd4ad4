/*
 * Prints the outcome of each online video's opening, either its streams or its failure. Check,
 * polled by a host watcher, notes the moment the player is first seen open and then waits for a
 * new session or an error text, whichever it finds first. OnEvent only stores the error, leaving
 * the printing to Check. Once _told is set, nothing more is printed until the player has been seen
 * closed and open again.
 */
#include "app/StreamLineDemo.h"

#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "engine/kernel/Exceptions.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/VideoPlayer.h"
#include "media/player/VideoPlayerComponent.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

class StreamLineWatch : public IEventHandler<ShowStatusLabelEvent> {
public:
    explicit StreamLineWatch(DesktopHost& host) : _host(host) { EventPipe::Register<ShowStatusLabelEvent>(this); }
    ~StreamLineWatch() override { EventPipe::Unregister<ShowStatusLabelEvent>(this); }

    // An open's failure reaches the user as the status label's error text.
    void OnEvent(ShowStatusLabelEvent message) override {
        if (message.Message.rfind("Error", 0) == 0) _error = message.Message;
    }

    void Check() {
        auto* navigation = Container::GetInstance<Navigation>().get();
        VideoPlayerComponent* window = navigation ? navigation->VideoPlayerWindowField.get() : nullptr;
        const std::shared_ptr<VideoPlayer> player = window ? window->presenter() : nullptr;
        if (!player || !player->IsOpen()) {
            // Makes the next check that finds the player open count as a new opening.
            _open = false;
            return;
        }
        if (!_open) {
            // A new open: the session still held is the last video's.
            _open = true;
            _told = false;
            _stale = player->Session();
            // Drops an error left from before, which would otherwise be printed as this video's
            // failure.
            _error.clear();
        }
        if (_told) return;
        auto item = std::dynamic_pointer_cast<RemoteVideoItemDescription>(window->description());
        // _told stays false here, so the description is looked at again on the next check.
        if (!item) return;
        const std::string label = "stream " + item->schemeId();
        std::shared_ptr<IVideoPlayerSession> session = player->Session();
        // The session is tested before the error, so if both are present the streams are printed
        // and the error is not.
        if (session && session != _stale) {
            const VideoStream& stream = session->CurrentVideoStream();
            _told = true;
            _host.Print(label + ": " + std::to_string(session->VideoStreams().size()) + " streams, playing " +
                        std::to_string(stream.Width()) + "x" + std::to_string(stream.Height()) + " " +
                        engine::Clip(stream.Url()));
        } else if (!_error.empty()) {
            _told = true;
            _host.Print(label + " failed: " + engine::Clip(_error));
        }
    }

private:
    DesktopHost& _host;
    bool _open = false;
    bool _told = false;
    // Owning the old session keeps its address from being reused, so a different pointer surely
    // means a different session. Null when the player had none, and then any session counts as
    // new.
    std::shared_ptr<IVideoPlayerSession> _stale;
    std::string _error;
};

}  // namespace

void InstallStreamLineDemo(DesktopHost& host) {
    auto watch = std::make_shared<StreamLineWatch>(host);
    host.AddWatcher([watch](DesktopHost&) { watch->Check(); });
}

}  // namespace corvalin::host
