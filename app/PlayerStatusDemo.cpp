/*
 * Turns the status label's events into printed lines. One printer listens for show, hide and
 * player-closed events, remembers the text on display, and stays registered for as long as the
 * host keeps its watcher.
 */
#include "app/PlayerStatusDemo.h"

#include <memory>
#include <optional>
#include <string>

#include "app/DesktopHost.h"
#include "core/events/EventPipe.h"
#include "core/events/HideStatusLabelEvent.h"
#include "core/events/ShowStatusLabelEvent.h"
#include "core/events/VideoPlayerClosed.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin::host {
namespace {

class StatusPrinter : public IEventHandler<ShowStatusLabelEvent>,
                      public IEventHandler<HideStatusLabelEvent>,
                      public IEventHandler<VideoPlayerClosed> {
public:
    explicit StatusPrinter(DesktopHost& host) : _host(host) {
        EventPipe::Register<ShowStatusLabelEvent>(this);
        EventPipe::Register<HideStatusLabelEvent>(this);
        EventPipe::Register<VideoPlayerClosed>(this);
    }
    // Unregisters each type registered in the constructor, since the pipe was given this object's
    // raw pointer.
    ~StatusPrinter() override {
        EventPipe::Unregister<ShowStatusLabelEvent>(this);
        EventPipe::Unregister<HideStatusLabelEvent>(this);
        EventPipe::Unregister<VideoPlayerClosed>(this);
    }
    void OnEvent(ShowStatusLabelEvent message) override {
        // Compares the full text, not the clipped one. After a hide `_shown` is empty and equals
        // no text, so the same message prints again.
        if (_shown == message.Message) return;
        _shown = message.Message;
        _host.Print("status: " + engine::Clip(message.Message));
    }
    void OnEvent(HideStatusLabelEvent) override { Hide(); }
    void OnEvent(VideoPlayerClosed) override { Hide(); }

private:
    // Shared by the hide and closed events; when both arrive, the second finds nothing shown and
    // stays silent.
    void Hide() {
        if (!_shown) return;
        _shown.reset();
        _host.Print("status: hidden");
    }

    DesktopHost& _host;
    std::optional<std::string> _shown;
};

}  // namespace

void InstallPlayerStatusDemo(DesktopHost& host) {
    auto printer = std::make_shared<StatusPrinter>(host);
    // The callback does nothing when run. Its capture owns the printer, and copies of the callback
    // share that one registered object.
    host.AddWatcher([printer](DesktopHost&) {});  // kept for the host's run
}

}  // namespace corvalin::host
