// Shared pieces of the fetcher-script tests: a fresh engine with the pump, the shared devservices,
// scoped script limits, an engine over the download handler, and helpers that run work off the
// main thread (the fetcher refuses it) or tick frames until a promise settles.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/async/Promise.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/scripts/DownloadCommandHandler.h"
#include "net/scripts/DynamicScriptEngine.h"
#include "net/scripts/ScriptSettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace corvalin::testing {

class ScopedScriptSettings {
public:
    explicit ScopedScriptSettings(const ScriptSettings& settings) : _previous(ScriptSettings::Current()) {
        ScriptSettings::Set(settings);
    }
    ~ScopedScriptSettings() { ScriptSettings::Set(_previous); }

private:
    ScriptSettings _previous;
};

struct LoggedLine {
    AppLogLevel level;
    std::string tag;
    std::string message;
};

class ScriptTest : public EngineTest {
public:
    static std::shared_ptr<DynamicScriptEngine> DownloadEngine() {
        auto handlers = std::make_shared<DynamicScriptEngine::Handlers>();
        handlers->push_back(std::make_shared<DownloadCommandHandler>(std::make_shared<GeneralFetcher>()));
        return std::make_shared<DynamicScriptEngine>(handlers);
    }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        server().ClearScriptedReplies();
        server().ClearRequests();
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            std::lock_guard<std::mutex> guard(_logLock);
            appLog.push_back({level, tag, message});
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }

    static devservices::DevServer& server() { return testsupport::SharedDevServer(); }

    // Runs `work` on a thread of its own and waits for it.
    template <typename Work>
    static auto OffMain(Work work) {
        return std::async(std::launch::async, std::move(work)).get();
    }

    template <typename T>
    static bool FramesUntilSettled(const engine::Promise<T>& promise, int timeoutMs = 20000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (promise.IsPending() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            if (promise.IsPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !promise.IsPending();
    }

    std::vector<LoggedLine> ErrorLines() {
        std::lock_guard<std::mutex> guard(_logLock);
        std::vector<LoggedLine> errors;
        for (const auto& line : appLog) {
            if (line.level == AppLogLevel::Error) errors.push_back(line);
        }
        return errors;
    }

    std::vector<LoggedLine> appLog;

private:
    std::mutex _logLock;
};

}  // namespace corvalin::testing
