/*
 * Reports the streams of an online video, or the error shown in their place, from two inputs.
 * Check is polled by a host watcher and notices a new player session; OnEvent receives status
 * labels and picks out errors. Both compare the item with _reported before printing and store it
 * there afterwards, and Check clears it once the player is closed.
 */
#include "app/SourceStreamsDemo.h"

#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "engine/kernel/Exceptions.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/VideoPlayerComponent.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

class SourceStreamsWatch : public IEventHandler<ShowStatusLabelEvent> {
public:
    // The pipe is given this object's address, so the watch must stay in place until the
    // destructor unregisters it.
    explicit SourceStreamsWatch(DesktopHost& host) : _host(host) { EventPipe::Register<ShowStatusLabelEvent>(this); }
    ~SourceStreamsWatch() override { EventPipe::Unregister<ShowStatusLabelEvent>(this); }

    void OnEvent(ShowStatusLabelEvent message) override {
        // Matches only at the start of the text: "Error: no stream" passes, "An Error" does not.
        if (message.Message.rfind("Error", 0) != 0) return;
        const std::string item = OpenItem();
        if (item.empty() || item == _reported) return;
        _reported = item;
        _host.Print("stream " + item + ": " + engine::Clip(message.Message));
    }

    void Check() {
        VideoPlayerComponent* window = Window();
        const std::shared_ptr<VideoPlayer> player = window ? window->presenter() : nullptr;
        if (!player || !player->IsOpen()) {
            // Forgetting the item on close lets the same video be reported again when it is
            // reopened.
            _reported.clear();
            _session.reset();
            return;
        }
        std::shared_ptr<IVideoPlayerSession> session = player->Session();
        // An expired session locks to null, which cannot equal the non-null session tested just
        // before.
        if (!session || session == _session.lock()) return;
        // Stored before the item's type is checked, so a session of another kind of item is looked
        // at only once.
        _session = session;
        auto remote = std::dynamic_pointer_cast<RemoteVideoItemDescription>(session->CurrentDescription());
        if (!remote || remote->schemeId() == _reported) return;
        _reported = remote->schemeId();
        const VideoStream& stream = session->CurrentVideoStream();
        _host.Print("stream " + engine::Clip(_reported) + ": " + std::to_string(session->VideoStreams().size()) +
                    " streams, playing " + std::to_string(stream.Width()) + "x" + std::to_string(stream.Height()) +
                    " " + engine::Clip(stream.Url()));
    }

private:
    static VideoPlayerComponent* Window() {
        auto* navigation = Container::GetInstance<Navigation>().get();
        return navigation ? navigation->VideoPlayerWindowField.get() : nullptr;
    }
    // The scheme id of the online item the player has open, else empty.
    static std::string OpenItem() {
        VideoPlayerComponent* window = Window();
        auto remote = window ? std::dynamic_pointer_cast<RemoteVideoItemDescription>(window->description()) : nullptr;
        return remote ? engine::Clip(remote->schemeId()) : std::string();
    }

    DesktopHost& _host;
    // Weak, so that watching does not keep a finished session alive.
    std::weak_ptr<IVideoPlayerSession> _session;
    std::string _reported;
};

}  // namespace

void InstallSourceStreamsDemo(DesktopHost& host) {
    auto watch = std::make_shared<SourceStreamsWatch>(host);
    // The closure owns the watch, which stays registered for events as long as the host keeps the
    // closure.
    host.AddWatcher([watch](DesktopHost&) { watch->Check(); });
}

}  // namespace corvalin::host
