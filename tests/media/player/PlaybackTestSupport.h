// What the tests of the real players share: the clips served by devservices, the phone with its
// media clock, the texture pool in the container, frames that turn the media clock with the engine,
// and the colour a texture shows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "devservices/DevServer.h"
#include "engine/render/ExternalTexture.h"
#include "engine/render/RenderTexture.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestVideos.h"

namespace corvalin::testing {

class PlaybackTest : public EngineTest {
protected:
    static constexpr int FRAME_MS = 16;

    void SetUp() override {
        EngineTest::SetUp();
        clips = testsupport::Clips();
        ASSERT_FALSE(clips.empty()) << "scripts/make-clips failed";
        devservices::DevServer::Options options;
        options.clipsDir = clips;
        server = std::make_unique<devservices::DevServer>(options);
        server->Start();
        device = std::make_unique<android_side::Device>();
        device->Media().SetTimeouts(3000, 1500);
        AsyncManager::Create();
        pool = std::make_shared<WrappedExternalTexturesPool>();
        Container::RegisterInstance<IExternalTexturesPool>(pool);
    }
    void TearDown() override {
        EngineTest::TearDown();
        device.reset();
        server->Stop();
    }

    // One frame of FRAME_MS for the media clock and the engine.
    void Step() {
        device->Media().Advance(FRAME_MS);
        Frames(1, FRAME_MS / 1000.0f);
    }
    // Steps until `done`, for at most 30 s of real time (decoding and the network run in real time).
    bool StepUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames without the media clock moving (the decoders' work lands meanwhile).
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1, FRAME_MS / 1000.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // What a renderer would sample: an external texture's name, or the picture drawn into a target.
    static std::optional<engine::TextureNames::Pixels> Read(const std::shared_ptr<engine::Texture>& texture) {
        if (auto external = std::dynamic_pointer_cast<engine::ExternalTexture>(texture)) return external->ReadPixels();
        if (auto target = std::dynamic_pointer_cast<engine::RenderTexture>(texture)) return target->ReadPixels();
        return std::nullopt;
    }
    // "red", "green", "blue", "white", "black" or "other": the centre pixel of the texture's name.
    static std::string Colour(const std::shared_ptr<engine::Texture>& texture) {
        auto pixels = Read(texture);
        if (!pixels || pixels->rgba.empty()) return "none";
        const std::size_t at = (static_cast<std::size_t>(pixels->height / 2) * pixels->width + pixels->width / 2) * 4;
        auto level = [&](int c) { return pixels->rgba[at + c] > 200 ? 'H' : pixels->rgba[at + c] < 50 ? 'L' : '?'; };
        const std::string rgb{level(0), level(1), level(2)};
        if (rgb == "HLL") return "red";
        if (rgb == "LHL") return "green";
        if (rgb == "LLH") return "blue";
        if (rgb == "HHH") return "white";
        if (rgb == "LLL") return "black";
        return "other " + rgb;
    }
    static std::pair<int, int> SizeOf(const std::shared_ptr<engine::Texture>& texture) {
        auto pixels = Read(texture);
        return pixels ? std::pair{pixels->width, pixels->height} : std::pair{0, 0};
    }
    std::string Url(const std::string& path) const { return server->clipsBaseUrl() + path; }

    std::string clips;
    std::unique_ptr<devservices::DevServer> server;
    std::unique_ptr<android_side::Device> device;
    std::shared_ptr<WrappedExternalTexturesPool> pool;
};

}  // namespace corvalin::testing
