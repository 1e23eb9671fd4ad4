// Shared pieces of the second-generation record tests: a fixed calendar clock, JSON from text and
// the devservices fixtures the facade serves.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/json/JSONNode.h"
#include "engine/kernel/Clock.h"
#include "tests/support/EngineFixture.h"

namespace corvalin::testing {

class RecordsV2Test : public EngineTest {
protected:
    static constexpr std::int64_t NOW = 1'800'000'000'000;  // the local clock's "now", in ms
    static constexpr std::int64_t DELTA = 500;               // local minus server, in ms

    void SetUp() override {
        EngineTest::SetUp();
        engine::Clock::SetSource([] { return NOW; });
    }
    void TearDown() override {
        engine::Clock::SetSource(nullptr);
        EngineTest::TearDown();
    }

    static engine::JSONNode Json(const std::string& text) { return engine::JSONNode::Parse(text); }
    static engine::JSONNode Fixture(const std::string& name) {
        std::ifstream in(std::string(CORVALIN_SOURCE_DIR) + "/devservices/data/api/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return engine::JSONNode::Parse(text.str());
    }
};

}  // namespace corvalin::testing
