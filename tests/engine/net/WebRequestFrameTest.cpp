// Web requests driven by the frame loop, and texture downloads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/kernel/Runtime.h"
#include "engine/math/Color32.h"
#include "engine/net/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebTransport.h"
#include "engine/render/Texture2D.h"
#include "tests/support/NetTestSupport.h"

using engine::DownloadHandlerTexture;
using engine::Runtime;
using engine::WebRequest;
using engine::WebRequestResult;

namespace {

// Resets the runtime on both sides of a test, because a reset also cancels running transfers and
// so keeps one test's requests out of the next.
class WebRequestFrameTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
    static std::string Url(const std::string& path) { return testsupport::SharedDevServer().baseUrl() + path; }

    // Ticks frames of 1/60 s until done; returns the frame count (or -1 on giving up).
    static int TickUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        // A tick advances engine time by a fixed step, but the server answers in real time, hence
        // the sleep. 2000 frames at 2 ms or more give a reply at least 4 s. Counting starts at 1,
        // so success is positive and callers can test for more than 0.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Runtime::Tick(1.0f / 60.0f);
            if (done()) return frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
    }
};

TEST_F(WebRequestFrameTest, TheFrameLoopPumpsTransfersAndResetCancelsThem) {
    auto request = WebRequest::Get(Url("/test/small"));
    auto operation = request->SendWebRequest();
    int frames = TickUntil([&] { return operation->isDone(); });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(request->downloadHandler()->text(), "hello");

    auto slow = WebRequest::Get(Url("/test/slow?ms=5000"));
    slow->SendWebRequest();
    Runtime::Tick(1.0f / 60.0f);
    // The finished request has left the count, so the one transfer counted here is the slow one,
    // still in flight after a single frame.
    EXPECT_EQ(engine::WebTransport::activeCount(), 1u);
    Runtime::Reset();
    EXPECT_EQ(engine::WebTransport::activeCount(), 0u);
    EXPECT_FALSE(slow->isDone()) << "a cancelled transfer reports nothing";
}

TEST_F(WebRequestFrameTest, TextureDownloadDecodesThePngOnCompletion) {
    auto request = DownloadHandlerTexture::GetTexture(Url("/api/users/dev-1/avatar"));
    auto operation = request->SendWebRequest();
    ASSERT_GT(TickUntil([&] { return operation->isDone(); }), 0);
    ASSERT_EQ(request->result(), WebRequestResult::Success) << request->error();
    // The content is fetched after completion and a checked result, because decoding is part of
    // what the operation waits for.
    auto texture = DownloadHandlerTexture::GetContent(*request);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    // Bottom row first: the image's second row (black, grey, yellow, cyan) comes first.
    auto pixels = texture->GetPixels32();
    // The picture is 4 wide, so indexes 0 to 3 are the bottom row and 4 starts the top one. Index
    // 2 is yellow, which is why both red and green are 255.
    EXPECT_EQ(pixels[0].r, 0);
    EXPECT_EQ(pixels[2].r, 255);
    EXPECT_EQ(pixels[2].g, 255);
    EXPECT_EQ(pixels[4].r, 255);  // top-left red
    EXPECT_EQ(pixels[4].g, 0);
}

TEST_F(WebRequestFrameTest, TextureDownloadFailuresLeaveNoTexture) {
    struct Case {
        std::string path;
        WebRequestResult result;
        std::string error;
    } cases[] = {
        {"/test/small", WebRequestResult::DataProcessingError, "Failed to decode the downloaded image"},
        {"/api/users/dev-1/none", WebRequestResult::ProtocolError, "404 Not Found"},
    };
    // The first case is a successful transfer whose body, "hello", is no picture, so the failure
    // comes from decoding. The second fails by its status, and that error is the one reported.
    for (const auto& c : cases) {
        auto request = DownloadHandlerTexture::GetTexture(Url(c.path), true);
        auto operation = request->SendWebRequest();
        ASSERT_GT(TickUntil([&] { return operation->isDone(); }), 0);
        EXPECT_EQ(request->result(), c.result) << c.path;
        EXPECT_EQ(request->error(), c.error);
        // After either failure GetContent returns an empty pointer and does not throw, so callers
        // have to test it.
        EXPECT_FALSE(DownloadHandlerTexture::GetContent(*request));
    }
}

}  // namespace
