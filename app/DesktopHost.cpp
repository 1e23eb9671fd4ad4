/*
 * Drives the app from a script on simulated time. Run calls Start, then reads one command at a
 * time and hands it to Execute, which either runs frames or applies input for a later frame to
 * pick up. Each Frame gives background work a chance to finish, ticks the engine, advances the
 * media clock, prints app log lines queued by other threads and polls the watchers. The watchers
 * live in one list shared by the host and its demos, and what they notice goes out through Print.
 * Once _stopped is set, the loops over frames and commands end.
 */
#include "app/DesktopHost.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "android/support/JavaThread.h"
#include "app/AccountDemo.h"
#include "app/AdvertDemo.h"
#include "app/ApiDemo.h"
#include "app/AppsDemo.h"
#include "app/AssetPackDemo.h"
#include "app/BrowserDemo.h"
#include "app/CommentsDemo.h"
#include "app/DecksDemo.h"
#include "app/DialogsDemo.h"
#include "app/HomeDemo.h"
#include "app/SourceGridsDemo.h"
#include "app/InputDemo.h"
#include "app/LocalVideoDemo.h"
#include "app/MainScene.h"
#include "app/MainWindowDemo.h"
#include "app/NavigationDemo.h"
#include "app/PhotoDemo.h"
#include "app/PlayerPanelDemo.h"
#include "app/PlayerStatusDemo.h"
#include "app/PlatformScene.h"
#include "app/ProjectionDemo.h"
#include "app/ProfileDemo.h"
#include "app/RewardsDemo.h"
#include "app/RoomDemo.h"
#include "app/ScriptsDemo.h"
#include "app/SettingsDemo.h"
#include "app/SkyboxPickerDemo.h"
#include "app/StartupDemo.h"
#include "app/TextInputDemo.h"
#include "app/VideoPlayerDemo.h"
#include "app/VimblaDemo.h"
#include "core/config/ServiceAddresses.h"
#include "devservices/DevServer.h"
#include "engine/async/ThreadPool.h"
#include "engine/input/Input.h"
#include "engine/io/Directory.h"
#include "engine/io/Path.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Transform.h"
#include "engine/net/WebTransport.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/Text.h"
#include "engine/vr/VR.h"
#include "sources/common/VideoSourceSettings.h"

namespace corvalin::host {
namespace {

// Exceptions get X because E already stands for errors. The letter follows the word "log" in the
// output, which keeps these lines apart from the "app" lines.
const char* LogLetter(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error: return "E";
        case engine::LogType::Assert: return "A";
        case engine::LogType::Warning: return "W";
        case engine::LogType::Log: return "I";
        case engine::LogType::Exception: return "X";
    }
    // Reached only when the value matches none of the enumerators above, for instance after a cast
    // from an integer.
    return "?";
}

// Shares I, W and E with LogLetter but adds D for debug lines. Off is a threshold rather than a
// severity, so it gets a dash.
const char* AppLogLetter(corvalin::AppLogLevel level) {
    switch (level) {
        case corvalin::AppLogLevel::Debug: return "D";
        case corvalin::AppLogLevel::Info: return "I";
        case corvalin::AppLogLevel::Warning: return "W";
        case corvalin::AppLogLevel::Error: return "E";
        case corvalin::AppLogLevel::Off: return "-";
    }
    return "?";
}

// Texts set on the label by anything other than the progress view show up here, once per frame.
void WatchLoadingText(DesktopHost& host, std::string& shown) {
    // The label is looked up by name on every poll, so no pointer to it is kept between frames. A
    // missing label, or one without a Text, reads as the empty string.
    engine::GameObject* label = engine::GameObject::Find(LOADING_TEXT);
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    std::string now = text ? text->text() : std::string();
    // `shown` is the host's _loadingTextShown, which the progress callback in Start also writes. A
    // text already printed there compares equal here and is not printed twice.
    if (now != shown) {
        shown = now;
        host.Print("loading text: \"" + now + "\"");
    }
}

}  // namespace

// Must run on the thread that will later run the script, since OnAppLog uses the main-thread mark
// set here to decide between printing and queueing. The log sink is in place before Start, so
// engine messages from start-up are printed too. The loading-text watcher is added first and is
// therefore polled first in each frame.
DesktopHost::DesktopHost(HostOptions options, std::ostream& out) : _options(std::move(options)), _out(out) {
    engine::MarkMainThread();
    // The phone's Java side answers before anything of the app calls it (and before Run, so a
    // caller can set the phone up first).
    _device = std::make_unique<android_side::Device>();
    engine::Debug::SetSink([this](engine::LogType type, const std::string& message) {
        Print(std::string("log ") + LogLetter(type) + " " + message);
    });
    AddWatcher([this](DesktopHost& host) { WatchLoadingText(host, _loadingTextShown); });
}

// Both log callbacks capture this object, so they are removed before anything is torn down, and
// whatever the teardown logs is not printed by the host. Connections are closed before the
// embedded server is stopped. _services is null when the embedded services are off or start-up
// failed before creating them.
DesktopHost::~DesktopHost() {
    corvalin::AppLog::SetListener(nullptr);
    engine::Debug::SetSink(nullptr);
    engine::Runtime::Reset();
    engine::WebTransport::CloseConnections();
    if (_services) _services->Stop();
    engine::StoredSettings::Close();
}

void DesktopHost::OnAppLog(corvalin::AppLogLevel level, const std::string& tag, const std::string& message) {
    std::string line = std::string("app ") + AppLogLetter(level) + " " + tag + ": " + message;
    // On the main thread the queue is emptied first, so lines that other threads logged earlier
    // come out ahead of this one.
    if (engine::IsMainThread()) {
        PrintQueuedAppLog();
        Print(line);
        return;
    }
    // Print writes to the stream without a lock, so other threads may only queue their line. It is
    // printed by the next Frame, the next app log line on the main thread, or the end of Run.
    std::lock_guard<std::mutex> guard(_appLogLock);
    _appLogQueue.push_back(std::move(line));
}

void DesktopHost::PrintQueuedAppLog() {
    std::vector<std::string> lines;
    {
        // The lock is held just for the swap. Printing happens afterwards on the local copy, so
        // threads that log do not wait for the output stream.
        std::lock_guard<std::mutex> guard(_appLogLock);
        lines.swap(_appLogQueue);
    }
    for (const auto& line : lines) Print(line);
}

void DesktopHost::Print(const std::string& what) {
    char stamp[32];
    // The time is padded to nine characters with three decimals, so 12.5 seconds gives "[
    // 12.500] " and the lines stay aligned.
    std::snprintf(stamp, sizeof stamp, "[%9.3f] ", engine::Time::timeAsDouble());
    _out << stamp << what << '\n';
    // Flushing after each line lets a program reading the output through a pipe see it at once,
    // and keeps the lines printed so far if the process dies.
    _out.flush();
}

// The order matters: the data folder is opened first, then service addresses, logging and scenes
// are set up, and only then does loading the platform scene start the app. Anything the app reads
// during start-up must be set before that load.
void DesktopHost::Start() {
    OpenDataFolder();
    if (_options.embeddedServices) {
        devservices::DevServer::Options services;
        services.clipsDir = _options.clipsDir;
        _services = std::make_unique<devservices::DevServer>(services);
        _services->Start();
        Print("devservices on " + _services->baseUrl());
        corvalin::ServiceAddresses::ApiBase = _services->apiBaseUrl();
        corvalin::ServiceAddresses::StaticContentBase = _services->staticBaseUrl();
        corvalin::ServiceAddresses::VimblaApiBase = _services->photosBaseUrl();
        corvalin::VideoSourceSettings::PointAt(_services->baseUrl() + "/");
    }
    // Explicit addresses are applied after the embedded ones and so win. Each is independent: with
    // only apiBase given, static content still comes from the embedded server.
    if (!_options.apiBase.empty()) corvalin::ServiceAddresses::ApiBase = _options.apiBase;
    if (!_options.staticBase.empty()) corvalin::ServiceAddresses::StaticContentBase = _options.staticBase;
    if (!_options.videoBase.empty()) corvalin::VideoSourceSettings::PointAt(_options.videoBase);
    // Both calls come before the app log is configured and given its listener. Masking follows the
    // read from the environment, so values taken from there are already set when it runs.
    corvalin::VideoSourceSettings::TakeSecretsFromEnvironment();
    corvalin::VideoSourceSettings::MaskSecrets();
    corvalin::AppLogOptions logOptions;
    logOptions.dataFolder = _options.dataDir;
    logOptions.level = _options.logLevel;
    logOptions.toStandardError = false;  // the host prints the lines itself
    corvalin::AppLog::Configure(logOptions);
    corvalin::AppLog::SetListener([this](corvalin::AppLogLevel level, const std::string& tag,
                                         const std::string& message) { OnAppLog(level, tag, message); });
    RegisterPlatformScene([this](const std::string& text) {
        // Recorded before the next poll, so WatchLoadingText sees no change. Unlike the watcher,
        // this callback prints each text it is given, even one equal to the last.
        _loadingTextShown = text;
        Print("loading text: \"" + text + "\"");
    });
    RegisterMainScene();
    if (_options.facebookLogin) RunFacebookLogin(*this);
    ApplyLaunchOptions(*this, _options.launch);
    InstallAccountDemo(*this);
    // _services is null when the embedded services are off, so this function and the later ones
    // that take the pointer are then given null.
    InstallStartupDemo(*this, _services.get());
    // Opening the platform scene starts the app: its start-up component runs the first links here.
    engine::SceneManager::LoadScene(PLATFORM_SCENE);
    Print("platform scene loaded");
    // Watchers are polled in the order they were added, so for demos that add theirs on
    // installation, this sequence also decides the order of their lines within a frame.
    InstallInputDemo(*this);
    InstallNavigationDemo(*this);
    InstallMainWindowDemo(*this);
    InstallSettingsDemo(*this);
    InstallAssetPackDemo(*this, _services.get());
    InstallDialogsDemo(*this);
    InstallSkyboxPickerDemo(*this);
    InstallProjectionDemo(*this);
    InstallTextInputDemo(*this);
    InstallAppsDemo(*this);  // after the text input's demo, which gives the phone its files folder
    InstallScriptsDemo(*this);
    InstallVimblaDemo(*this);
    InstallLocalVideoDemo(*this, _options.mediaDir.empty() ? engine::Path::Combine(_options.dataDir, "media")
                                                            : _options.mediaDir);
    InstallPhotoDemo(*this);
    InstallRoomDemo(*this, _services.get());
    InstallPlayerStatusDemo(*this);
    InstallVideoPlayerDemo(*this);
    InstallPlayerPanelDemo(*this);
    InstallCommentsDemo(*this);
    InstallAdvertDemo(*this, _services.get());
    InstallBrowserDemo(*this);
    InstallRewardsDemo(*this);
    InstallProfileDemo(*this);
    InstallHomeDemo(*this);
    InstallSourceGridsDemo(*this);
    InstallDecksDemo(*this);
}

void DesktopHost::OpenDataFolder() {
    // Worked out before the try block so that the error text can name the key file actually used,
    // including the default one.
    std::string keyFile = _options.keyFile.empty()
                              ? engine::Path::Combine(_options.dataDir, "keystore/settings.key")
                              : _options.keyFile;
    try {
        // The folders are the user's alone when this creates them; existing ones keep their mode.
        engine::Directory::CreatePrivateDirectory(_options.dataDir);
        engine::Directory::CreatePrivateDirectory(engine::Path::Combine(_options.dataDir, "logs"));
        engine::StoredSettings::Open(engine::Path::Combine(_options.dataDir, "settings.db"), keyFile);
    } catch (const engine::IOException& e) {
        std::string reason = e.Message();
        // The reason is followed by a full stop of the message's own, so "disk full." is cut to
        // "disk full" to avoid two in a row.
        if (!reason.empty() && reason.back() == '.') reason.pop_back();
        throw HostFault("the data folder cannot be used: " + reason + ". Check that '" + _options.dataDir +
                        "' and the key file '" + keyFile +
                        "' can be read and written by this user, or start with another --data-dir.");
    }
    engine::Application::SetPersistentDataPath(_options.dataDir);
}

void DesktopHost::Frame() {
    // Simulated time does not wait for the network or the worker threads: while transfers, pool
    // jobs or the Java side's tasks are under way, a frame first gives them up to a real frame's
    // time, so replies and results land as they would at 60 Hz however loaded the machine is.
    if (engine::WebTransport::activeCount() > 0) {
        // At most one of the three waits is taken per frame, with transfers first. 16 ms is the
        // frame time of about 16.7 ms cut to whole milliseconds. With nothing under way there is
        // no wait, so simulated time runs as fast as the machine allows.
        engine::WebTransport::Wait(16);
    } else if (engine::ThreadPool::Shared().busyCount() > 0) {
        engine::ThreadPool::Shared().WaitIdle(16);
    } else if (android_side::JavaThread::BusyCount() > 0) {
        android_side::JavaThread::WaitAllIdle(16);
    }
    engine::Runtime::Tick(FRAME_TIME);
    AdvanceMediaClock();
    PrintQueuedAppLog();
    // A watcher must not call AddWatcher from here, because growing the vector can invalidate the
    // iterators this loop is using.
    for (auto& watcher : _watchers) watcher(*this);
    // Checked after the watchers, so changes made in the frame that quits are still printed before
    // the loops stop.
    if (engine::Runtime::hasQuit()) {
        Print("application quit");
        _stopped = true;
    }
}

// Carries the fraction over between frames. A frame is about 16.667 ms: the first passes on 16 and
// keeps 0.667, the second reaches 17.333 and passes on 17, the third reaches 17.0 and passes on
// 17. Three frames thus give the full 50 ms.
void DesktopHost::AdvanceMediaClock() {
    // The Java side's players move by the frame time, in whole milliseconds, with nothing lost.
    _mediaClockMs += FRAME_TIME * 1000.0;
    const auto whole = static_cast<std::int64_t>(_mediaClockMs);
    _mediaClockMs -= static_cast<double>(whole);
    if (whole > 0) device().Media().Advance(whole);
}

// A count of zero or less runs nothing.
void DesktopHost::RunFrames(long count) {
    for (long i = 0; i < count && !_stopped; ++i) Frame();
}

// The casts from command.number to int and long rely on HostScript having already rejected values
// that are out of range or not whole.
void DesktopHost::Execute(const HostCommand& command) {
    switch (command.kind) {
        case CommandKind::Wait: {
            // Rounding is needed because FRAME_TIME is a float slightly above 1/60: 0.5 seconds
            // divides to just under 30, which truncation would turn into 29 frames. A wait shorter
            // than half a frame, such as 0.005, runs none.
            long frames = std::lround(command.number / FRAME_TIME);
            for (long i = 0; i < frames && !_stopped; ++i) Frame();
            break;
        }
        case CommandKind::Frames:
            for (long i = 0; i < static_cast<long>(command.number) && !_stopped; ++i) Frame();
            break;
        case CommandKind::Look: {
            // Yaw to the right, pitch upwards, in degrees; the pose reaches the cameras next frame.
            engine::VR::SetHeadPose(engine::Quaternion::Euler(static_cast<float>(-command.second),
                                                              static_cast<float>(command.number), 0.0f));
            char text[64];
            std::snprintf(text, sizeof text, "look %g %g", command.number, command.second);
            Print(text);
            break;
        }
        case CommandKind::Tap:
            engine::Input::Tap();
            Print("tap");
            break;
        case CommandKind::Back:
            engine::Input::PressBack();
            Print("back");
            break;
        case CommandKind::Recenter:
            engine::VR::Recenter();
            Print("recenter");
            break;
        case CommandKind::Orientation: {
            // The parser stores 1 for portrait and 0 for landscape.
            const bool portrait = command.number != 0;
            engine::Input::SetDeviceOrientation(portrait ? engine::DeviceOrientation::Portrait
                                                         : engine::DeviceOrientation::LandscapeLeft);
            Print(portrait ? "orientation portrait" : "orientation landscape");
            break;
        }
        case CommandKind::Projection:
            RunProjectionCommand(*this, command.eyeState, static_cast<float>(command.width),
                                 static_cast<float>(command.height));
            break;
        case CommandKind::Companion:
            RunCompanionCommand(*this);
            break;
        case CommandKind::Api:
            RunApiCommand(*this, command.text, command.args);
            break;
        case CommandKind::Type:
            RunTypeCommand(*this, command.text);
            break;
        case CommandKind::Say:
            RunSayCommand(*this, command.text);
            break;
        case CommandKind::Choose:
            RunChooseCommand(*this, static_cast<int>(command.number));
            break;
        case CommandKind::Vimbla:
            RunVimblaCommand(*this, command.text, static_cast<int>(command.number));
            break;
        case CommandKind::Videos:
            RunLocalVideoCommand(*this, command.text);
            break;
        case CommandKind::Panel:
            RunPlayerPanelCommand(*this, command.text, command.number);
            break;
        case CommandKind::Comments:
            RunCommentsCommand(*this, command.text);
            break;
        case CommandKind::Photos:
            RunPhotoCommand(*this, command.text);
            break;
        case CommandKind::Room:
            // Only "join" and a chooser's "next" carry an argument. For the others args is empty,
            // and reading args[0] would be out of bounds.
            RunRoomCommand(*this, command.text, command.args.empty() ? std::string() : command.args[0]);
            break;
        case CommandKind::Apps:
            RunAppsCommand(*this, command.text);
            break;
        case CommandKind::Advert:
            RunAdvertCommand(*this, command.text);
            break;
        case CommandKind::Browser:
            RunBrowserCommand(*this, command.text);
            break;
        case CommandKind::Decks:
            RunDecksCommand(*this, command.text);
            break;
        case CommandKind::Recommendations:
            RunRecommendationsCommand(*this, command.text);
            break;
        case CommandKind::Rewards:
            RunRewardsCommand(*this, command.text, static_cast<int>(command.number),
                              command.args.empty() ? std::string() : command.args[0]);
            break;
        case CommandKind::Profile:
            RunProfileCommand(*this, command.text, static_cast<int>(command.number));
            break;
        case CommandKind::Quit:
            engine::Application::Quit();
            // One more frame runs after the quit request, so the engine can act on it and the
            // watchers can print the last changes. _stopped is then set whether or not the runtime
            // reported the quit.
            Frame();
            _stopped = true;
            break;
    }
}

// The script is parsed line by line as commands finish, so a bad line is found only when it is
// reached, after the commands before it have taken effect.
int DesktopHost::Run(std::istream& input) {
    Start();
    HostScript script(input);
    while (!_stopped) {
        auto command = script.Next();
        // Next returns nothing both at the end of the input and on a bad line. script.error()
        // tells the two apart after the loop.
        if (!command) break;
        Execute(*command);
    }
    // Prints lines that other threads queued after the last frame, which no further frame would
    // pick up.
    PrintQueuedAppLog();
    if (script.error()) {
        _out << "script error at line " << script.error()->line << ": " << script.error()->message << '\n';
        _out.flush();
        return 2;
    }
    return 0;
}

}  // namespace corvalin::host
