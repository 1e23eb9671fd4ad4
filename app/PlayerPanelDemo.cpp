/*
 * Samples the open video player and prints what changed since the last sample, and turns script
 * words into clicks on the player's controls. The watcher keeps the last seen values, so its first
 * sample after a video opens sets a baseline without printing. The command side looks the window
 * up again on each call and shares no state with the watcher. What a click changes in the panel,
 * the volume or the stream is therefore reported by the watcher's next check, not by the command.
 */
#include "app/PlayerPanelDemo.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "media/player/IVideoPlayerSession.h"
#include "media/player/ModeSettingsWindow.h"
#include "media/player/QualityButton.h"
#include "media/player/QualityWindow.h"
#include "media/player/VideoPlayerComponent.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRProgressBar.h"

namespace corvalin::host {
namespace {

// An empty optional or null session below means "no baseline yet": the next sample is stored
// without a line, since there is nothing to compare it with.
class PlayerPanelWatch {
public:
    explicit PlayerPanelWatch(DesktopHost& host) : _host(host) {}

    // Runs the three comparisons while a video is open in a visible window. Otherwise it drops the
    // baselines, so a video opened later does not report differences from the previous one.
    // `_index` needs no reset, because it counts only while `_session` matches the current
    // session.
    void Check() {
        auto* navigation = Container::GetInstance<Navigation>().get();
        VideoPlayerComponent* window = navigation ? navigation->VideoPlayerWindowField.get() : nullptr;
        const std::shared_ptr<VideoPlayer> player = window ? window->presenter() : nullptr;
        if (!player || !player->IsOpen() || !window->gameObject()->activeInHierarchy()) {
            _shown.reset();
            _session.reset();
            _volume.reset();
            return;
        }
        CheckPanel(window);
        CheckVolume();
        CheckQuality(player->Session());
    }

private:
    void CheckPanel(VideoPlayerComponent* window) {
        engine::GameObject* panel = window->panel();
        engine::Transform* controls = panel ? panel->transform()->Find("Controls") : nullptr;
        // The controls can be hidden while the panel object itself stays active, so both are
        // tested. A panel without a "Controls" child counts as shown whenever it is active.
        const bool shown = panel && panel->activeSelf() && (!controls || controls->gameObject()->activeSelf());
        if (_shown && *_shown != shown) _host.Print(shown ? "panel shown" : "panel hidden");
        _shown = shown;
    }

    // Compares the exact value but prints one decimal: a step from 0.61 to 0.63 counts as a change
    // and prints "volume 0.6".
    void CheckVolume() {
        const float volume = _host.device().Volume().Volume();
        if (_volume && *_volume != volume) {
            char text[32];
            std::snprintf(text, sizeof text, "volume %.1f", static_cast<double>(volume));
            _host.Print(text);
        }
        _volume = volume;
    }

    // Reports a switch of stream within one session. When the session itself is new, its index is
    // just stored, so the stream a video starts with is not announced as a change. A null session
    // leaves the stored pair untouched.
    void CheckQuality(const std::shared_ptr<IVideoPlayerSession>& session) {
        if (!session) return;
        const std::size_t index = session->CurrentVideoStreamIndex();
        // The range test comes last and guards the lookup below: an index with no stream behind it
        // is remembered but not printed.
        if (session == _session && index != _index && index < session->VideoStreams().size()) {
            const VideoStream& stream = session->VideoStreams()[index];
            _host.Print("quality: " + std::to_string(stream.Width()) + "x" + std::to_string(stream.Height()));
        }
        _session = session;
        _index = index;
    }

    DesktopHost& _host;
    std::optional<bool> _shown;
    std::optional<float> _volume;
    // Holding the session keeps it alive, so a new one cannot get the same address and pass for
    // the old one in the pointer comparison.
    std::shared_ptr<IVideoPlayerSession> _session;
    std::size_t _index = 0;
};

// Null unless a video is open. Unlike the watcher's check it does not ask whether the window is
// active; the searches for buttons and the seek bar skip inactive objects themselves.
VideoPlayerComponent* OpenWindow() {
    auto* navigation = Container::GetInstance<Navigation>().get();
    VideoPlayerComponent* window = navigation ? navigation->VideoPlayerWindowField.get() : nullptr;
    if (!window || !window->presenter() || !window->presenter()->IsOpen()) return nullptr;
    return window;
}

// The active button of that name under the window.
VRButton* FindButton(VideoPlayerComponent* window, const std::string& name) {
    for (VRButton* button : window->gameObject()->GetComponentsInChildren<VRButton>(false)) {
        if (button->gameObject()->name() == name) return button;
    }
    return nullptr;
}

}  // namespace

// "seek" and "close" are handled first because they are not plain button clicks; the other words
// go through the table of button names. Each failure prints a line and returns without touching
// the window.
void RunPlayerPanelCommand(DesktopHost& host, const std::string& control, double share) {
    VideoPlayerComponent* window = OpenWindow();
    if (!window) return host.Print("panel " + control + ": no video open");
    if (control == "seek") {
        VRProgressBar* bar = nullptr;
        for (VRProgressBar* candidate : window->gameObject()->GetComponentsInChildren<VRProgressBar>(false)) {
            if (candidate->gameObject()->name() == "SeekBar") bar = candidate;
        }
        if (!bar) return host.Print("panel seek: no seek bar shown");
        char text[32];
        std::snprintf(text, sizeof text, "panel seek %.2f", share);
        host.Print(text);
        // The value is set before the event is raised, and listeners are given what the bar then
        // holds rather than the raw `share`.
        bar->SetValue(static_cast<float>(share));
        bar->OnScrollEvent.Invoke(bar->Value());
        return;
    }
    if (control == "close") {
        // Tries both windows and closes each one that is active. With neither open the command
        // prints nothing.
        for (const char* name : {"ModeSettingsWindow", "QualityWindow"}) {
            engine::Transform* modal = window->transform()->Find(name);
            if (!modal || !modal->gameObject()->activeSelf()) continue;
            if (auto* mode = modal->gameObject()->GetComponent<ModeSettingsWindow>()) mode->Close();
            if (auto* quality = modal->gameObject()->GetComponent<QualityWindow>()) quality->Close();
            host.Print(std::string("panel close: ") + name);
        }
        return;
    }
    // Maps script words to the names of the button objects. "pause" and "play" are separate
    // buttons, so whichever is inactive at the moment is answered with "not shown".
    static const std::map<std::string, std::string> buttons = {
        {"pause", "PauseButton"},         {"play", "PlayButton"},
        {"mode", "ModeButton"},           {"quality", "QualityButton"},
        {"flat", "FlatButton"},           {"360", "PanoramicButton"},
        {"270", "Panoramic270Button"},    {"180", "Panoramic180Button"},
        {"mono", "MonoButton"},           {"top-bottom", "VerticalStereoButton"},
        {"side-by-side", "HorizontalStereoButton"}};
    auto found = buttons.find(control);
    VRButton* button = found == buttons.end() ? nullptr : FindButton(window, found->second);
    // An unknown word and a button that is not active end here alike.
    if (!button) return host.Print("panel " + control + ": not shown");
    // Printed before the click, so lines that the click's handlers print come after it.
    host.Print("panel " + control);
    button->OnButtonClick.Invoke();
    if (control != "quality") return;
    // What the quality window offers, the stream being played marked with "*".
    std::string offered;
    // Read straight after the click. With two entries A and B and the overlay active on B, the
    // line becomes "quality window: A | B*".
    for (QualityButton* entry : window->gameObject()->GetComponentsInChildren<QualityButton>(false)) {
        offered += (offered.empty() ? "" : " | ") + entry->label()->text() +
                   (entry->overlay() && entry->overlay()->activeSelf() ? "*" : "");
    }
    host.Print("quality window: " + (offered.empty() ? std::string("nothing") : offered));
}

void InstallPlayerPanelDemo(DesktopHost& host) {
    auto watch = std::make_shared<PlayerPanelWatch>(host);
    host.AddWatcher([watch](DesktopHost&) { watch->Check(); });
}

}  // namespace corvalin::host
