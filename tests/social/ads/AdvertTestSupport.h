// What the advert tests share: a fresh engine with the pump, the phone's stand-ins, the app log
// recorded (with whether each line came on the main thread), event-data settings of the right
// lengths, and ticking frames while the phone's threads and the network catch up.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "android/Device.h"
#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "social/ads/NativeAdSettings.h"
#include "tests/support/EngineFixture.h"

namespace adverttest {

struct LogLine {
    corvalin::AppLogLevel level;
    std::string tag;
    std::string message;
    bool mainThread;
};

class AdvertTest : public corvalin::testing::EngineTest {
protected:
    static constexpr const char* EVENT_DATA_0 = "evt-data-11";
    static constexpr const char* EVENT_DATA_1 = "sixteen-bytes-ok";

    void SetUp() override {
        EngineTest::SetUp();
        corvalin::AsyncManager::Create();
        corvalin::NativeAdSettings settings;
        settings.eventData0 = EVENT_DATA_0;
        settings.eventData1 = EVENT_DATA_1;
        corvalin::NativeAdSettings::Set(settings);
        corvalin::AppLog::SetListener(
            [this](corvalin::AppLogLevel level, const std::string& tag, const std::string& message) {
                std::lock_guard guard(_logLock);
                _log.push_back({level, tag, message, engine::IsMainThread()});
            });
    }
    void TearDown() override {
        corvalin::AppLog::SetListener(nullptr);
        corvalin::NativeAdSettings::Set({});
        EngineTest::TearDown();
    }

    std::vector<LogLine> Log(const std::string& tag) {
        std::lock_guard guard(_logLock);
        std::vector<LogLine> found;
        for (const LogLine& line : _log) {
            if (line.tag == tag) found.push_back(line);
        }
        return found;
    }
    std::vector<std::string> Messages(const std::string& tag) {
        std::vector<std::string> messages;
        for (const LogLine& line : Log(tag)) messages.push_back(line.message);
        return messages;
    }

    // One frame of 1/60 s.
    static void Frame() { engine::Runtime::Tick(1.0f / 60.0f); }
    // Ticks until `done` (tested before every frame) or the frame limit; between frames the phone's
    // threads and the network get a little time.
    template <typename Done>
    static bool TickUntil(Done done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    android_side::Device device;

private:
    std::mutex _logLock;
    std::vector<LogLine> _log;
};

}  // namespace adverttest
