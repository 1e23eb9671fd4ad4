#include "app/DesktopHost.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/PlatformScene.h"
#include "devservices/DevServer.h"
#include "engine/io/Path.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/Transform.h"
#include "engine/net/WebTransport.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/Text.h"

namespace corvalin::host {
namespace {

const char* LogLetter(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error: return "E";
        case engine::LogType::Assert: return "A";
        case engine::LogType::Warning: return "W";
        case engine::LogType::Log: return "I";
        case engine::LogType::Exception: return "X";
    }
    return "?";
}

void WatchLoadingText(DesktopHost& host, std::string& shown) {
    engine::GameObject* label = engine::GameObject::Find(LOADING_TEXT);
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    std::string now = text ? text->text() : std::string();
    if (now != shown) {
        shown = now;
        host.Print("loading text: \"" + now + "\"");
    }
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options, std::ostream& out) : _options(std::move(options)), _out(out) {
    engine::MarkMainThread();
    engine::Debug::SetSink([this](engine::LogType type, const std::string& message) {
        Print(std::string("log ") + LogLetter(type) + " " + message);
    });
    AddWatcher([shown = std::string()](DesktopHost& host) mutable { WatchLoadingText(host, shown); });
}

DesktopHost::~DesktopHost() {
    engine::Debug::SetSink(nullptr);
    engine::Runtime::Reset();
    engine::WebTransport::CloseConnections();
    if (_services) _services->Stop();
    engine::StoredSettings::Close();
}

void DesktopHost::Print(const std::string& what) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%9.3f] ", engine::Time::timeAsDouble());
    _out << stamp << what << '\n';
    _out.flush();
}

void DesktopHost::Start() {
    std::error_code ec;
    std::filesystem::create_directories(_options.dataDir, ec);
    engine::Application::SetPersistentDataPath(_options.dataDir);
    std::string keyFile = _options.keyFile.empty()
                              ? engine::Path::Combine(_options.dataDir, "keystore/settings.key")
                              : _options.keyFile;
    engine::StoredSettings::Open(engine::Path::Combine(_options.dataDir, "settings.db"), keyFile);
    if (_options.embeddedServices) {
        _services = std::make_unique<devservices::DevServer>();
        _services->Start();
        Print("devservices on " + _services->baseUrl());
    }
    RegisterPlatformScene();
    engine::SceneManager::LoadScene(PLATFORM_SCENE);
    Print("platform scene loaded");
}

void DesktopHost::Frame() {
    engine::Runtime::Tick(FRAME_TIME);
    for (auto& watcher : _watchers) watcher(*this);
    if (engine::Runtime::hasQuit()) {
        Print("application quit");
        _stopped = true;
    }
}

void DesktopHost::Execute(const HostCommand& command) {
    switch (command.kind) {
        case CommandKind::Wait: {
            long frames = std::lround(command.number / FRAME_TIME);
            for (long i = 0; i < frames && !_stopped; ++i) Frame();
            break;
        }
        case CommandKind::Frames:
            for (long i = 0; i < static_cast<long>(command.number) && !_stopped; ++i) Frame();
            break;
        case CommandKind::Look: {
            engine::GameObject* head = engine::GameObject::Find(HEAD);
            if (head) {
                head->transform()->SetLocalRotation(engine::Quaternion::Euler(
                    static_cast<float>(-command.second), static_cast<float>(command.number), 0.0f));
            }
            Print("look " + std::to_string(command.number) + " " + std::to_string(command.second));
            break;
        }
        case CommandKind::Tap:
            Print("tap");
            break;
        case CommandKind::Back:
            Print("back");
            break;
        case CommandKind::Recenter:
            Print("recenter");
            break;
        case CommandKind::Quit:
            engine::Application::Quit();
            Frame();
            _stopped = true;
            break;
    }
}

int DesktopHost::Run(std::istream& input) {
    Start();
    HostScript script(input);
    while (!_stopped) {
        auto command = script.Next();
        if (!command) break;
        Execute(*command);
    }
    if (script.error()) {
        _out << "script error at line " << script.error()->line << ": " << script.error()->message << '\n';
        _out.flush();
        return 2;
    }
    return 0;
}

}  // namespace corvalin::host
