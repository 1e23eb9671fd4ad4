// The streaming back end end to end: the component and presenter over the Java player, decoding
// devservices' clips for real into the texture the projection shows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "android/exoplayer/ExoPlayerBridge.h"
#include "engine/kernel/GameObject.h"
#include "media/player/ExoVideoPlayerComponent.h"
#include "media/player/VideoStream.h"
#include "tests/media/player/PlaybackTestSupport.h"

namespace corvalin {
namespace {

// Drives one streaming player through whole sessions and checks the order of its events, its clock
// and the colour on its texture. SetUp hooks the handlers up before the first poll, and they write
// into `events` and `texture`, which the tests read. A test sets a stream, runs frames with the
// media clock standing still until the stream is ready or has failed, and then steps the clock to
// play. `events` has to be cleared before a further stream, or the old outcome would end the wait
// at once.
class StreamingPlaybackTest : public testing::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        object = engine::GameObject::Create("Streaming");
        component = object->AddComponent<ExoVideoPlayerComponent>();
        player = component->Presenter();
        // Keeps the latest texture announced, so a switch of stream replaces what Colour and
        // SizeOf look at.
        player->AddOnRenderTextureReady([this](const std::shared_ptr<engine::Texture>& t) { texture = t; });
        player->AddOnVideoReady([this] { events.push_back("ready"); });
        component->OnErrorEvent.Add([this](const std::string& text) { events.push_back("error " + text); });
        component->OnLoadingChangedEvent.Add([this](bool loading) { events.push_back(loading ? "loading" : "loaded"); });
        component->OnSeekProcessedEvent.Add([this] { events.push_back("seeked"); });
        player->IsPlaying();  // the per-frame poll that makes the Java player
    }
    // Valid only while the component holds its Java player. The cast to a reference throws if the
    // instance is of another type.
    android_side::ExoPlayerBridge& Bridge() {
        return dynamic_cast<android_side::ExoPlayerBridge&>(*component->bridge().Instance());
    }
    // Compares whole entries. Errors carry their text, so Saw("error") wouldn't find "error HTTP
    // 404".
    bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    // Accepts either outcome, so a stream that fails ends the wait at once instead of using up the
    // 30 s limit. The rfind call with position 0 tests for a prefix.
    bool Settled() const {
        return std::any_of(events.begin(), events.end(),
                           [](const std::string& e) { return e == "ready" || e.rfind("error", 0) == 0; });
    }

    engine::GameObject* object = nullptr;
    ExoVideoPlayerComponent* component = nullptr;
    std::shared_ptr<ExoVideoPlayer> player;
    std::shared_ptr<engine::Texture> texture;
    std::vector<std::string> events;
};

TEST_F(StreamingPlaybackTest, HlsPlaysItsColoursAtTheirTimesPausesSeeksSwitchesAndEnds) {
    player->SetStream(VideoStream(Url("hls360/index.m3u8"), 640, 360, "360p", ""), true, true);
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    // The wait stops after the first frame that brings "ready", so "loaded" has to arrive by that
    // same frame.
    ASSERT_EQ(events, (std::vector<std::string>{"loading", "ready", "loaded"}));
    EXPECT_EQ(player->VideoLength(), 4000);

    ASSERT_TRUE(StepUntil([&] { return player->CurrentTime() >= 500; }));
    // One more frame with the media clock still, so the picture due at this time reaches the
    // texture before it is read.
    Frames(1);
    EXPECT_EQ(Colour(texture), "red");
    EXPECT_EQ(SizeOf(texture), (std::pair{640, 360}));
    ASSERT_TRUE(StepUntil([&] { return player->CurrentTime() >= 1500; }));
    Frames(1);
    EXPECT_EQ(Colour(texture), "green");

    player->PauseVideo();
    const std::int64_t paused = player->CurrentTime();
    // Thirty steps move the media clock by 30 x 16 = 480 ms, which would show in the position if
    // the pause didn't hold.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(player->CurrentTime(), paused);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Colour(texture), "green");

    player->Seek(2500);
    // The position is the target at once, before the seek has been processed; the picture is
    // checked only after "seeked".
    EXPECT_EQ(player->CurrentTime(), 2500);
    ASSERT_TRUE(FramesUntil([&] { return Saw("seeked"); }));
    Frames(1);
    EXPECT_EQ(Colour(texture), "blue");

    // Without this the first stream's "ready" would satisfy Settled before the new stream had
    // loaded.
    events.clear();
    player->SetStream(VideoStream(Url("hls720/index.m3u8"), 1280, 720, "720p", ""), true, true);
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    ASSERT_EQ(events, (std::vector<std::string>{"loading", "ready", "loaded"}));
    Frames(1);
    // The third argument of SetStream asks to keep the position. The clock stands still during the
    // wait, so exactly 2500 is expected, now with the 1280x720 picture.
    EXPECT_EQ(player->CurrentTime(), 2500);
    EXPECT_EQ(SizeOf(texture), (std::pair{1280, 720}));
    EXPECT_EQ(Colour(texture), "blue");

    player->ResumeVideo();
    // Some 1500 ms remain, about 94 steps. The condition is tested before the first step, so
    // IsPlaying must be true right after ResumeVideo; otherwise the loop ends early and the
    // position isn't 4000.
    ASSERT_TRUE(StepUntil([&] { return !player->IsPlaying(); }));
    EXPECT_EQ(player->CurrentTime(), 4000);
    EXPECT_EQ(player->VideoLength(), 4000);
    Frames(1);
    EXPECT_EQ(Colour(texture), "white");
}

// Picture and sound come from two addresses, and the position has to follow the samples the sound
// output has consumed.
TEST_F(StreamingPlaybackTest, CompositeStreamsRunOnTheClockOfTheirSound) {
    player->SetStream(VideoStream(Url("video-only.mp4"), 640, 360, "360p", Url("audio-only.m4a")), false, false);
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    // Settled accepts an error too, so the last event is printed to show why the stream didn't
    // start.
    ASSERT_TRUE(Saw("ready")) << events.back();
    ASSERT_TRUE(StepUntil([&] { return player->CurrentTime() >= 1200; }));
    // Multiplying before dividing keeps the milliseconds: one and a half seconds of samples give
    // 1500, where dividing first would give 1000. The tolerance of 1 ms covers the rounding down.
    const std::int64_t heard = Bridge().ConsumedSamples() * 1000 / android_side::MediaDecoder::SINK_RATE;
    EXPECT_NEAR(static_cast<double>(player->CurrentTime()), static_cast<double>(heard), 1.0);
    Frames(1);
    EXPECT_EQ(Colour(texture), "green");
}

TEST_F(StreamingPlaybackTest, FaultsEndInOneErrorWithinTheTimeOutsAndShowNoPicture) {
    const std::string clipsPath = "/video/clips/";
    devservices::ScriptedReply stall;
    // Longer than the 15 s allowed below, so waiting for the reply can't pass; the player's own
    // time-out has to end it.
    stall.delayMs = 20000;
    devservices::ScriptedReply garbage;
    garbage.body = std::string(4096, '\x47') + "not a transport stream";
    devservices::ScriptedReply filePlaylist;
    // The segment named here is the real clip on disk. If it were opened it would show red, which
    // the check at the end of the loop rules out.
    filePlaylist.body = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nfile://" + clips +
                        "/hls360/seg0.ts\n#EXT-X-ENDLIST\n";
    devservices::ScriptedReply redirect;
    redirect.status = 302;
    redirect.headers = {{"Location", "file://" + clips + "/hls360/index.m3u8"}};
    devservices::ScriptedReply drmPlaylist;
    drmPlaylist.body = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-KEY:METHOD=SAMPLE-AES,URI=\"skd://key\"\n"
                       "#EXTINF:1.0,\nseg0.ts\n#EXT-X-ENDLIST\n";
    struct Case {
        const char* name;
        std::string video;
        bool hls;
        // Paths are relative to clipsPath, each with the reply that replaces the real file.
        std::vector<std::pair<std::string, devservices::ScriptedReply>> replies;
        std::string error;  // the whole text, or its start when it ends with "*"
    } cases[] = {
        {"404 playlist", Url("missing.m3u8?token=secret"), true, {}, "HTTP 404 Not Found: /video/clips/missing.m3u8"},
        {"garbage segments", Url("hls360/index.m3u8"), true,
         {{"hls360/seg0.ts", garbage}, {"hls360/seg1.ts", garbage}, {"hls360/seg2.ts", garbage},
          {"hls360/seg3.ts", garbage}},
         "*"},
        {"stalled segment", Url("hls360/index.m3u8"), true, {{"hls360/seg0.ts", stall}},
         "Time-out: /video/clips/hls360/index.m3u8"},
        {"file address", "file://" + clips + "/clip.mp4", true, {}, "Address not allowed: file://" + clips + "/clip.mp4"},
        {"file segment", Url("evil.m3u8"), true, {{"evil.m3u8", filePlaylist}}, "*"},
        {"redirect to a file", Url("moved.m3u8"), true, {{"moved.m3u8", redirect}}, "*"},
        {"truncated file", Url("truncated.mp4"), false, {}, "*"},
        {"key system", Url("drm.m3u8"), true, {{"drm.m3u8", drmPlaylist}}, "DRM not supported: /video/clips/drm.m3u8"},
    };
    // One player goes through all the cases, so each also shows that the failure before it left
    // the player able to take a new stream.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the replies for hls360 from one case would still be served in the next.
        server->ClearScriptedReplies();
        for (const auto& [path, reply] : c.replies) server->ScriptReply("GET", clipsPath + path, reply);
        events.clear();
        // With no texture Colour gives "none", so a picture from an earlier case can't be mistaken
        // for this one's.
        texture.reset();
        const auto started = std::chrono::steady_clock::now();
        player->SetStream(VideoStream(c.video, 640, 360, "360p", ""), c.hls, false);
        ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
        // Another 160 ms of media time, in which a second error or a late picture would show up
        // before the events are counted.
        for (int i = 0; i < 10; ++i) Step();
        ASSERT_EQ(events.size(), 3u) << events.back();
        EXPECT_EQ(events[0], "loading");
        EXPECT_EQ(events[1], "loaded");  // before the error, so the error stays shown
        const std::string error = events[2].substr(std::string("error ").size());
        // A lone "*" leaves the text unchecked; other texts must match in full.
        if (c.error != "*") {
            EXPECT_EQ(error, c.error);
        }
        // The first case has "secret" in its query, and the message may name the path but not the
        // query.
        EXPECT_EQ(error.find("secret"), std::string::npos);
        EXPECT_NE(Colour(texture), "red");
        EXPECT_FALSE(player->IsPlaying());
    }
}

TEST_F(StreamingPlaybackTest, DestroyingMidStreamReturnsAtOnce) {
    devservices::ScriptedReply stall;
    stall.delayMs = 20000;
    // Only the last segment stalls, so the stream still becomes ready and plays.
    server->ScriptReply("GET", "/video/clips/hls360/seg3.ts", stall);
    player->SetStream(VideoStream(Url("hls360/index.m3u8"), 640, 360, "360p", ""), true, true);
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    ASSERT_TRUE(Saw("ready"));
    for (int i = 0; i < 90; ++i) Step();  // reading ahead into the stalled last segment
    const auto started = std::chrono::steady_clock::now();
    // Deactivating the component releases the player. Waiting for the stalled read would take up
    // to 20 s, far over the 1500 ms allowed.
    component->SetActive(false);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    EXPECT_TRUE(component->bridge().IsNull());
}

}  // namespace
}  // namespace corvalin
