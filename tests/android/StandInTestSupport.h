// Shared pieces of the stand-in tests: a proxy that records the Java calls it gets (with the
// calling thread) and a bounded wait for what a Java thread delivers.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/JavaProxy.h"
#include "engine/kernel/MainThread.h"

namespace android_side::testing {

// Polls `done` for up to thirty seconds (the phone-side threads probe media, slowly under the sanitizers).
inline bool WaitFor(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Records "method(arg, ...)" for every call; subclasses register the methods with Record(...).
class RecordingProxy : public engine::java::JavaProxy {
public:
    explicit RecordingProxy(std::string interfaceName) : JavaProxy(std::move(interfaceName)) {}

    std::vector<std::string> Calls() const {
        std::lock_guard guard(_lock);
        return _calls;
    }
    std::size_t Count() const {
        std::lock_guard guard(_lock);
        return _calls.size();
    }
    // Whether every call so far came on a thread other than the main thread.
    bool AllOffMainThread() const {
        std::lock_guard guard(_lock);
        return _offMain;
    }
    bool WaitForCalls(std::size_t count) const {
        return WaitFor([&] { return Count() >= count; });
    }

protected:
    void Record(std::string call) {
        std::lock_guard guard(_lock);
        _calls.push_back(std::move(call));
        if (engine::IsMainThread()) _offMain = false;
    }

private:
    mutable std::mutex _lock;
    std::vector<std::string> _calls;
    bool _offMain = true;
};

}  // namespace android_side::testing
