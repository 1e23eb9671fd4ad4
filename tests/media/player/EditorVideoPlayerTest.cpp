// The engine back end: the targets it makes and announces, the sound kept in step with the picture,
// and a generated clip playing into the engine player's target through the Java side's decoder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "media/player/EditorVideoPlayerComponent.h"
#include "media/player/VideoStream.h"
#include "tests/media/player/PlaybackTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

// A decoder whose position is whatever the test or a seek made it; it never moves by itself.
class FakeDecoder : public engine::IVideoDecoder {
public:
    // Time stands still, so a position changes through Seek or a direct write by the test.
    void Advance(std::int64_t) override {}
    void SetPlaying(bool value) override { playing = value; }
    // Jumps at once and keeps a record, which lets a test tell a seek by the player from a
    // position it wrote itself.
    void Seek(std::int64_t ms) override {
        position = ms;
        seeks.push_back(ms);
    }
    bool Prepared() const override { return true; }
    bool Playing() const override { return playing; }
    std::int64_t Position() const override { return position; }
    std::int64_t Length() const override { return length; }
    void Render() override {}
    std::int32_t PictureName() const override { return 0; }

    bool playing = false;
    std::int64_t position = 0;
    std::int64_t length = 0;
    std::vector<std::int64_t> seeks;
};

// Swaps the engine's decoder factory for one that makes FakeDecoders and files them by address, so
// a test can reach the video's and the sound's decoder separately. Make builds the component and
// listens to its presenter; SetStream then opens the addresses, and the test sets positions and
// reads the seeks.
class EditorVideoPlayerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previous = engine::VideoPlayer::SetDecoderFactory([this](const std::string& url) {
            auto decoder = std::make_shared<FakeDecoder>();
            // Opening the same address again replaces the entry, so the map holds the newest
            // decoder for each address.
            decoders[url] = decoder;
            return decoder;
        });
    }
    void TearDown() override {
        // The installed factory captures this fixture, so the earlier one must be back before the
        // fixture goes away.
        engine::VideoPlayer::SetDecoderFactory(std::move(previous));
        EngineTest::TearDown();
    }
    EditorVideoPlayerComponent* Make(bool withAudio) {
        component = EditorVideoPlayerComponent::Build(nullptr, withAudio);
        player = component->Presenter();
        // Both callbacks are added before any stream is set, because the announcements come during
        // SetStream. The target list and the ready count run on if Make is called again.
        player->AddOnRenderTextureReady([this](const std::shared_ptr<engine::Texture>& t) { announced.push_back(t); });
        player->AddOnVideoReady([this] { ++ready; });
        return component;
    }

    engine::VideoDecoderFactory previous;
    std::map<std::string, std::shared_ptr<FakeDecoder>> decoders;
    EditorVideoPlayerComponent* component = nullptr;
    std::shared_ptr<EditorVideoPlayer> player;
    std::vector<std::shared_ptr<engine::Texture>> announced;
    int ready = 0;
};

TEST_F(EditorVideoPlayerTest, TheFirstStreamAnnouncesTheBigTargetOnceAndLaterStreamsReuseIt) {
    Make(true);
    player->SetStream(VideoStream("http://h/a.mp4", 640, 360, "360p", "http://h/a.m4a"), true, true);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(ready, 1);  // at once, before anything is open
    // The announcement carries a plain Texture; the cast is needed to read the format and depth.
    auto target = std::dynamic_pointer_cast<engine::RenderTexture>(announced[0]);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->width(), 4096);
    EXPECT_EQ(target->height(), 4096);
    EXPECT_EQ(target->format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(target->depth(), 0);
    EXPECT_EQ(component->videoPlayer()->targetTexture(), target);
    // The sound player has its own tiny target, so its output does not go into the announced one.
    auto audioTarget = component->audioPlayer()->targetTexture();
    ASSERT_TRUE(audioTarget);
    EXPECT_EQ(audioTarget->width(), 2);
    EXPECT_EQ(audioTarget->height(), 2);
    EXPECT_EQ(audioTarget->depth(), 0);
    EXPECT_EQ(component->videoPlayer()->url(), "http://h/a.mp4");
    EXPECT_EQ(component->audioPlayer()->url(), "http://h/a.m4a");

    // A larger stream does not need a new target: 1280 by 720 also fits into 4096 by 4096. Ready
    // is reported per stream, the target once.
    player->SetStream(VideoStream("http://h/b.mp4", 1280, 720, "720p", "http://h/b.m4a"), false, false);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(component->videoPlayer()->targetTexture(), target);
    EXPECT_EQ(component->audioPlayer()->targetTexture(), audioTarget);
    EXPECT_EQ(component->videoPlayer()->url(), "http://h/b.mp4");
    EXPECT_EQ(component->audioPlayer()->url(), "http://h/b.m4a");
}

TEST_F(EditorVideoPlayerTest, WithoutASoundPlayerTheSoundAddressIsIgnored) {
    Make(false);
    EXPECT_FALSE(player->audioPlayerProvided());
    player->SetStream(VideoStream("file.mp4", 640, 360, "", "sound.m4a"), false, true);
    EXPECT_EQ(decoders.count("sound.m4a"), 0u);
    // Asserted before the lookups below, since operator[] would add a null pointer for a missing
    // address.
    ASSERT_EQ(decoders.count("file.mp4"), 1u);
    player->ResumeVideo();
    EXPECT_TRUE(player->IsPlaying());
    // With a sound track at 0 this gap of 1500 ms would cause a seek; without one the call must
    // leave the video alone.
    decoders["file.mp4"]->position = 1500;
    player->CheckTrackSynchronization();  // nothing to keep in step
    EXPECT_TRUE(decoders["file.mp4"]->seeks.empty());
}

TEST_F(EditorVideoPlayerTest, TimesAreWholeMillisecondsAndASeekGoesThroughSeconds) {
    Make(true);
    player->SetStream(VideoStream("v", 640, 360, "", "a"), false, true);
    auto& video = *decoders["v"];
    video.position = 1234;
    video.length = 10000;
    EXPECT_EQ(player->CurrentTime(), 1234);
    EXPECT_EQ(player->VideoLength(), 10000);
    // 2345 ms becomes 2.345 s and back. A conversion that cuts instead of rounding could end at
    // 2344.
    player->Seek(2345);
    EXPECT_EQ(video.seeks, (std::vector<std::int64_t>{2345}));
    EXPECT_TRUE(decoders["a"]->seeks.empty());  // the sound follows at the next synchronisation
    player->ResumeVideo();
    // The sound has no controls of its own here: resuming and pausing the presenter carries over
    // to both decoders.
    EXPECT_TRUE(decoders["a"]->playing);
    player->PauseVideo();
    EXPECT_FALSE(video.playing);
    EXPECT_FALSE(decoders["a"]->playing);
}

TEST_F(EditorVideoPlayerTest, TheSoundMovesOnlyWhenItDriftsMoreThanATenthOfASecond) {
    struct Case {
        std::int64_t video, audio;
        bool moved;
    };
    // A gap of exactly 100 ms does not move the sound, 110 ms does, in either direction. Two exact
    // gaps are tried because in doubles 1.0 - 0.9 falls just below 0.1 and 2.0 - 1.9 just above
    // it, so a bare comparison in seconds would treat them differently.
    const Case cases[] = {{1000, 900, false}, {2000, 1900, false}, {900, 1000, false}, {1000, 1000, false},
                          {1000, 890, true},  {890, 1000, true},   {4000, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.video) + " / " + std::to_string(c.audio));
        // Each case gets a new component and new decoders, so seeks from an earlier case cannot be
        // counted.
        decoders.clear();
        Make(true);
        player->SetStream(VideoStream("v", 640, 360, "", "a"), false, true);
        decoders["v"]->position = c.video;
        decoders["a"]->position = c.audio;
        player->CheckTrackSynchronization();
        // The sound goes to the video's position, not the other way round: for 4000 and 0 it ends
        // at 4000.
        EXPECT_EQ(decoders["a"]->position, c.moved ? c.video : c.audio);
        EXPECT_EQ(decoders["a"]->seeks.size(), c.moved ? 1u : 0u);
    }
}

TEST_F(EditorVideoPlayerTest, TheComponentSynchronisesOnEvery31stFrameWhilePlaying) {
    Make(true);
    player->SetStream(VideoStream("v", 640, 360, "", "a"), false, true);
    auto& video = *decoders["v"];
    auto& audio = *decoders["a"];
    // The sound stays at 0, far beyond the tolerance, so what holds a seek back is the pause or
    // the frame count, not a small gap.
    video.position = 3000;
    Frames(31);  // frame 31, paused: no synchronisation
    EXPECT_TRUE(audio.seeks.empty());
    player->ResumeVideo();
    Frames(30);  // up to frame 61
    EXPECT_TRUE(audio.seeks.empty());
    Frames(1);  // frame 62
    EXPECT_EQ(audio.seeks, (std::vector<std::int64_t>{3000}));
    // The last seek left the sound at 3000, and this opens a gap of 500 ms for the next round, 31
    // frames after frame 62.
    video.position = 3500;
    Frames(31);  // frame 93
    EXPECT_EQ(audio.seeks, (std::vector<std::int64_t>{3000, 3500}));
}

// The component's own object has to stay active while the picture is hidden, so the two objects
// are checked separately.
TEST_F(EditorVideoPlayerTest, HidingShowsOrHidesTheVideoPlayersObject) {
    Make(true);
    player->SetActive(false);
    EXPECT_FALSE(component->videoPlayer()->gameObject()->activeSelf());
    EXPECT_TRUE(component->gameObject()->activeSelf());
    player->SetActive(true);
    EXPECT_TRUE(component->videoPlayer()->gameObject()->activeSelf());
}

// Through the Java side's FFmpeg decoder, which the phone installs for the engine's players.
class EditorVideoPlaybackTest : public testing::PlaybackTest {};

TEST_F(EditorVideoPlaybackTest, AClipsFramesAppearInTheTargetAtTheVideosOwnSize) {
    auto* component = EditorVideoPlayerComponent::Build(nullptr, false);
    auto player = component->Presenter();
    std::shared_ptr<engine::Texture> target;
    player->AddOnRenderTextureReady([&](const std::shared_ptr<engine::Texture>& t) { target = t; });
    player->SetStream(VideoStream(clips + "/clip.mp4", 640, 360, "", ""), false, true);
    ASSERT_TRUE(target);
    player->ResumeVideo();
    // The length is waited for too, since it becomes known once the clip is open. The clip shows
    // red at 500 ms, green at 1500 and blue at 2500.
    ASSERT_TRUE(StepUntil([&] { return player->VideoLength() == 4000 && player->CurrentTime() >= 500; }));
    // One more frame, so the picture for the time just reached can be drawn into the target before
    // its colour is read.
    Frames(1);
    EXPECT_EQ(Colour(target), "red");
    // The picture covers 640 by 360 of the target, while the texture itself keeps its width of
    // 4096.
    EXPECT_EQ(SizeOf(target), (std::pair{640, 360}));
    EXPECT_EQ(target->width(), 4096);
    ASSERT_TRUE(StepUntil([&] { return player->CurrentTime() >= 1500; }));
    Frames(1);
    EXPECT_EQ(Colour(target), "green");
    player->Seek(2500);
    ASSERT_TRUE(StepUntil([&] { return Colour(target) == "blue"; }));
    // Playback runs on after the seek and stops by itself; the time then stays at the clip's full
    // length.
    ASSERT_TRUE(StepUntil([&] { return !player->IsPlaying(); }));
    EXPECT_EQ(player->CurrentTime(), 4000);
}

TEST_F(EditorVideoPlaybackTest, AMissingFilePlaysNothing) {
    auto* component = EditorVideoPlayerComponent::Build(nullptr, false);
    auto player = component->Presenter();
    std::shared_ptr<engine::Texture> target;
    player->AddOnRenderTextureReady([&](const std::shared_ptr<engine::Texture>& t) { target = t; });
    player->SetStream(VideoStream(clips + "/missing.mp4", 640, 360, "", ""), false, true);
    player->ResumeVideo();
    // Thirty steps give the decoder time to try the file. The target was announced by SetStream
    // regardless, so there is a texture to inspect, but no picture in it.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->VideoLength(), 0);
    EXPECT_EQ(Colour(target), "none");
}

}  // namespace
}  // namespace corvalin
