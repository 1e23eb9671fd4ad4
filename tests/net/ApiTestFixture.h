// Fixture of the tests that talk to the maker's API stand-in: a fresh engine and container, the
// phone connected, a fresh in-memory settings store, the routine executor, the configuration and a
// networking manager on the shared devservices' API. Ticks frames until a condition holds.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "android/Device.h"
#include "core/async/AppLog.h"
#include "core/async/RoutineExecutorService.h"
#include "core/config/Configuration.h"
#include "core/config/ServiceAddresses.h"
#include "core/startup/AppState.h"
#include "engine/net/WebTransport.h"
#include "engine/store/StoredSettings.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/request/NetworkingManager.h"
#include "net/social/SocialApi.h"
#include "social/rewards/BrimtokensClient.h"
#include "tests/support/EngineFixture.h"
#include "devservices/MakerApiService.h"
#include "tests/support/NetTestSupport.h"

// The HTTP server's resolver headers define DELETE, the name of a request method.
#ifdef DELETE
#undef DELETE
#endif

namespace corvalin::testing {

class ApiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppState::ResetForTests();
        engine::StoredSettings::Close();  // a fresh in-memory store, secrets included
        device.Network().SetConnected(true);
        server().ClearScriptedReplies();
        server().ClearRequests();
        _previousApiBase = ServiceAddresses::ApiBase;
        ServiceAddresses::ApiBase = server().apiBaseUrl();
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            appLogLines.push_back({level, tag, message});
        });
        configuration = std::make_shared<Configuration>(std::make_shared<GeneralFetcher>());
        executor = std::make_shared<RoutineExecutorService>();
        manager = std::make_shared<NetworkingManager>(configuration, executor, nullptr);
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        ServiceAddresses::ApiBase = _previousApiBase;
        AppState::ResetForTests();
        engine::StoredSettings::Close();
        EngineTest::TearDown();
    }

    static devservices::DevServer& server() { return testsupport::SharedDevServer(); }

    // Frames of 1/60 s until `done` holds (false after `timeoutMs` of real time).
    static bool TickUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            if (!done()) engine::WebTransport::Wait(5);
        }
        return true;
    }

    // Performs the request and waits for its reply.
    Responce Send(const std::shared_ptr<INetworkingRequest>& request) {
        std::optional<Responce> reply;
        request->Perform([&reply](const Responce& r) { reply = r; });
        EXPECT_TRUE(TickUntil([&] { return reply.has_value(); })) << "no reply";
        return reply.value_or(Responce::Offline());
    }

    // Logs the device account in, waits until the requests each login makes on `api` (the rewards
    // state's profile and offers) have been answered, and clears the server's request log.
    void LogInAndClear(const SocialApi& api) {
        ASSERT_TRUE(Settle(manager->Login()));
        ASSERT_TRUE(TickUntil([&] {
            auto rewards = api.BrimtokensClient();
            return rewards && rewards->MopubOffer() && !rewards->Profile()->id.empty();
        }));
        server().ClearRequests();
    }

    // Waits for a promise to settle.
    template <typename T>
    bool Settle(const engine::Promise<T>& promise) {
        return TickUntil([&] { return !promise.IsPending(); });
    }

    // Every log line, engine and app, in one list (for "no secret in any log line" checks).
    std::vector<std::string> AllLogText() const {
        std::vector<std::string> all = logLines;
        for (const auto& line : appLogLines) all.push_back(line.tag + " " + line.message);
        return all;
    }

    struct AppLogLine {
        AppLogLevel level;
        std::string tag;
        std::string message;
    };

    android_side::Device device;
    std::vector<AppLogLine> appLogLines;
    std::shared_ptr<Configuration> configuration;
    std::shared_ptr<RoutineExecutorService> executor;
    std::shared_ptr<NetworkingManager> manager;

private:
    std::string _previousApiBase;
};

}  // namespace corvalin::testing
