// The desktop host: runs the engine's frame loop at a fixed 60 Hz of simulated time, feeds it the
// script's input and prints, one line each with the simulated time, what a user would see change:
// the loading text as it is set, the engine's log ("log ...") and the app's log ("app ...").
// Main thread only; app log lines written on other threads are printed after the frame.
#pragma once

#include <functional>
#include <memory>
#include <iosfwd>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "android/Device.h"
#include "app/HostScript.h"
#include "app/StartupDemo.h"
#include "core/async/AppLog.h"

namespace devservices {
class DevServer;
}

namespace corvalin::host {

struct HostOptions {
    std::string dataDir;
    std::string scriptPath;  // empty: standard input
    corvalin::AppLogLevel logLevel = corvalin::AppLogLevel::Debug;
    // Starts the stand-in services (devservices) in-process on 127.0.0.1 as the outside world.
    bool embeddedServices = true;
    // The maker's API and static content host; empty: the embedded services' addresses (or the
    // built-in hosts without them).
    std::string apiBase = {};
    std::string staticBase = {};
    // The base below which the video services' stand-ins sit (their paths as devservices serves
    // them); empty: the embedded services (or the real hosts without them).
    std::string videoBase = {};
    // The stored secrets' key file; empty: "keystore/settings.key" in the data folder, which
    // stands in for the platform's key store (folder 0700, file 0600).
    std::string keyFile = {};
    // Logs in to Facebook on the phone's side before start-up (the app then links it).
    bool facebookLogin = false;
    // What the launching intent carries and the build's window name.
    LaunchOptions launch = {};
    // The phone's media: its Pictures/ and Movies/ folders; empty: "media" in the data folder.
    std::string mediaDir = {};
    // Video clips the embedded services stream under /video/clips/; empty: none.
    std::string clipsDir = {};
};

// A fault that ends the run (the data folder cannot be used): the host's main prints its text as
// one line on standard error and exits with status 3.
class HostFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DesktopHost {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    DesktopHost(HostOptions options, std::ostream& out);
    ~DesktopHost();

    // Runs the script to its end or until the app quits. Returns the process exit code (0, or 2
    // for a bad script line). Throws HostFault when the data folder cannot be used; other errors
    // that escape start-up or the frame loop also end up in main.
    int Run(std::istream& script);

    // One line of output, stamped with the simulated time.
    void Print(const std::string& what);

    // A watcher is polled after every frame; it prints what changed through Print.
    void AddWatcher(std::function<void(DesktopHost&)> watcher) { _watchers.push_back(std::move(watcher)); }
    // Runs up to `count` frames, fewer when the app quits; for commands that act over several frames.
    void RunFrames(long count);
    // The phone the host runs on (its stand-ins' test hooks and the media clock), there from
    // construction.
    android_side::Device& device() { return *_device; }

private:
    void Start();
    // Creates the data folder and opens the stored settings in it; throws HostFault.
    void OpenDataFolder();
    void Frame();
    // Moves the Java side's media clock on by one frame's time.
    void AdvanceMediaClock();
    void Execute(const HostCommand& command);
    void OnAppLog(corvalin::AppLogLevel level, const std::string& tag, const std::string& message);
    void PrintQueuedAppLog();

    std::unique_ptr<android_side::Device> _device;
    HostOptions _options;
    std::ostream& _out;
    std::vector<std::function<void(DesktopHost&)>> _watchers;
    std::unique_ptr<devservices::DevServer> _services;
    bool _stopped = false;
    double _mediaClockMs = 0;  // the part of a millisecond not yet given to the media clock
    std::string _loadingTextShown;
    std::mutex _appLogLock;  // guards _appLogQueue
    std::vector<std::string> _appLogQueue;
};

}  // namespace corvalin::host
