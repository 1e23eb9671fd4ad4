// Helpers for tests that talk HTTP on 127.0.0.1: one shared devservices server per test
// executable, pumping the engine's transfers until a condition holds, a port nobody listens on,
// a listener that closes every connection before replying, and scoped NetSettings.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "devservices/DevServer.h"
#include "engine/net/NetSettings.h"

namespace testsupport {

// Started on first use, stopped at exit. Tests clear its scripts and log in their set-up.
devservices::DevServer& SharedDevServer();

// Pumps WebTransport (main thread) until `done` holds or `timeoutMs` passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// A port on 127.0.0.1 with no listener (bound once, then closed).
int UnusedPort();

// Accepts connections on 127.0.0.1, reads the request, writes `reply` (by default nothing, so
// there is no reply at all) and closes the connection.
class ClosingListener {
public:
    explicit ClosingListener(std::string reply = {});
    ~ClosingListener();
    int port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
    std::string _reply;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// Sets NetSettings for the scope and restores the previous ones.
class ScopedNetSettings {
public:
    explicit ScopedNetSettings(const engine::NetSettings& settings) : _previous(engine::NetSettings::Current()) {
        engine::NetSettings::Set(settings);
    }
    ~ScopedNetSettings() { engine::NetSettings::Set(_previous); }

private:
    engine::NetSettings _previous;
};

// A folder under the system's temporary folder, removed with everything in it at scope end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace testsupport
