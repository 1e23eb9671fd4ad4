// Fixture of the photo-service tests: the API tests' fixture (fresh engine and container, the
// shared devservices with its scripts and request log cleared, frames ticked until a condition
// holds) with a client on the /photos/ routes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/kernel/Exceptions.h"
#include "gallery/vimbla/VimblaApi.h"
#include "tests/net/ApiTestFixture.h"

namespace corvalin::testing {

class VimblaTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        api = std::make_shared<VimblaApi>(server().photosBaseUrl());
    }
    void TearDown() override {
        server().ClearScriptedReplies();
        ApiTest::TearDown();
    }

    // The rejection's message of a settled promise; empty when it resolved.
    template <typename T>
    static std::string ErrorOf(const engine::Promise<T>& promise) {
        std::string text;
        promise.Catch([&text](const std::exception_ptr& error) { text = engine::Message(error); });
        return text;
    }
    // The targets (path and query as sent) of the logged requests below /photos/.
    static std::vector<std::string> Targets() {
        std::vector<std::string> targets;
        for (const auto& request : server().requests()) {
            if (request.path.starts_with("/photos/")) targets.push_back(request.target);
        }
        return targets;
    }
    // The app's log lines as "tag: message".
    std::vector<std::string> AppLogText() const {
        std::vector<std::string> lines;
        for (const auto& line : appLogLines) lines.push_back(line.tag + ": " + line.message);
        return lines;
    }

    std::shared_ptr<VimblaApi> api;
};

}  // namespace corvalin::testing
