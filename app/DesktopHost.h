// The desktop host: runs the engine's frame loop at a fixed 60 Hz of simulated time, feeds it the
// script's input and prints, one line each with the simulated time, what a user would see change.
// Main thread only.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HostScript.h"

namespace devservices {
class DevServer;
}

namespace corvalin::host {

struct HostOptions {
    HostOptions() = default;
    HostOptions(std::string dataDir_, std::string scriptPath_)
        : dataDir(std::move(dataDir_)), scriptPath(std::move(scriptPath_)) {}

    std::string dataDir;
    std::string scriptPath;  // empty: standard input
    // Starts the stand-in services (devservices) in-process on 127.0.0.1 as the outside world.
    bool embeddedServices = true;
    // The stored secrets' key file; empty: "keystore/settings.key" in the data folder, which
    // stands in for the platform's key store (folder 0700, file 0600).
    std::string keyFile;
};

class DesktopHost {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    DesktopHost(HostOptions options, std::ostream& out);
    ~DesktopHost();

    // Runs the script to its end or until the app quits. Returns the process exit code.
    int Run(std::istream& script);

    // One line of output, stamped with the simulated time.
    void Print(const std::string& what);

    // A watcher is polled after every frame; it prints what changed through Print.
    void AddWatcher(std::function<void(DesktopHost&)> watcher) { _watchers.push_back(std::move(watcher)); }

private:
    void Start();
    void Frame();
    void Execute(const HostCommand& command);

    HostOptions _options;
    std::ostream& _out;
    std::vector<std::function<void(DesktopHost&)>> _watchers;
    std::unique_ptr<devservices::DevServer> _services;
    bool _stopped = false;
};

}  // namespace corvalin::host
