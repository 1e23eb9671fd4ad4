// Test fixture that gives each test a fresh engine and container: reset before and after, the calling thread as
// the main thread, and the engine's log captured for assertions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/di/Container.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/SecretMask.h"

namespace corvalin::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MarkMainThread();
        engine::Runtime::Reset();
        corvalin::Container::ResetForTests();
        engine::SecretMask::ResetForTests();
        engine::Debug::SetSink([this](engine::LogType, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::Runtime::Reset();
        corvalin::Container::ResetForTests();
        engine::SecretMask::ResetForTests();
        engine::Debug::SetSink(nullptr);
    }
    // Runs `count` frames of `dt` seconds.
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine::Runtime::Tick(dt);
    }

    std::vector<std::string> logLines;
};

}  // namespace corvalin::testing
