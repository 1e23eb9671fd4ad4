// The engine's video player over a decoder the test installs: its clock, its target and its address.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureNames.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Stands in for a real decoder and keeps what the player passes to it. It is always prepared and
// 4000 ms long. Advance only records its argument and does not move the position, so a time read
// back reflects the last Seek alone.
class RecordingDecoder : public IVideoDecoder {
public:
    void Advance(std::int64_t ms) override { advanced.push_back(ms); }
    void SetPlaying(bool value) override { playing = value; }
    void Seek(std::int64_t ms) override { position = ms; }
    bool Prepared() const override { return true; }
    bool Playing() const override { return playing; }
    std::int64_t Position() const override { return position; }
    std::int64_t Length() const override { return 4000; }
    void Render() override {
        ++renders;
        // The texture is made at the first Render and kept for later ones; until then the name
        // stays 0, meaning no picture. The fixture deletes it in TearDown.
        if (!name) name = TextureNames::Generate(8, 4);
    }
    std::int32_t PictureName() const override { return name; }

    bool playing = false;
    std::int64_t position = 0;
    std::vector<std::int64_t> advanced;
    int renders = 0;
    std::int32_t name = 0;
};

class VideoPlayerTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The factory notes each address and keeps a second reference to the newest decoder, so
        // tests can inspect it. The factory it replaces is kept for TearDown.
        previous = VideoPlayer::SetDecoderFactory([this](const std::string& url) {
            opened.push_back(url);
            decoder = std::make_shared<RecordingDecoder>();
            return decoder;
        });
        player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
    }
    void TearDown() override {
        // A test may open no address or draw no frame, so both the decoder and its texture name
        // are checked first.
        if (decoder && decoder->name) TextureNames::Delete(decoder->name);
        // The installed factory captures this fixture, so it has to be replaced before the fixture
        // goes away.
        VideoPlayer::SetDecoderFactory(std::move(previous));
        EngineTest::TearDown();
    }

    VideoDecoderFactory previous;
    std::vector<std::string> opened;
    std::shared_ptr<RecordingDecoder> decoder;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, TheClockMovesByTheFrameTimeInWholeMillisecondsWithNothingLost) {
    player->SetUrl("clip.mp4");
    player->Play();
    // A frame is 16.667 ms: 16 is passed on and 0.667 kept, then 17.333 gives 17 and keeps 0.333,
    // then 17.0 gives 17.
    Frames(3, 1.0f / 60.0f);
    std::int64_t total = 0;
    for (std::int64_t ms : decoder->advanced) total += ms;
    EXPECT_EQ(decoder->advanced.size(), 3u);
    EXPECT_EQ(total, 50);  // 16 + 17 + 17: each frame's fraction is carried to the next
    Frames(1, 0.0004f);    // under a millisecond: nothing this frame
    EXPECT_EQ(decoder->advanced.size(), 3u);
    player->gameObject()->SetActive(false);
    Frames(5);
    EXPECT_EQ(decoder->advanced.size(), 3u);  // a hidden player stands still
}

TEST_F(VideoPlayerTest, TheTargetReadsThePictureAtItsOwnSize) {
    auto target = RenderTexture::Create(64, 64, 0, RenderTextureFormat::ARGB32);
    player->SetTargetTexture(target);
    player->SetUrl("clip.mp4");
    EXPECT_FALSE(target->ReadPixels());  // nothing drawn yet
    Frames(2);                           // drawn at the end of the first frame, shown by the next
    EXPECT_GE(decoder->renders, 1);
    auto pixels = target->ReadPixels();
    ASSERT_TRUE(pixels);
    // The target was created as 64 x 64, yet reading it gives the decoder's own 8 x 4 picture.
    EXPECT_EQ(pixels->width, 8);
    EXPECT_EQ(pixels->height, 4);
    player->SetUrl("");
    EXPECT_FALSE(target->ReadPixels());
}

TEST_F(VideoPlayerTest, TimeIsInSecondsAndANewAddressOpensANewDecoder) {
    player->SetUrl("a.mp4");
    auto first = decoder;
    // The value times 1000 is just under 1234, so cutting off the fraction would seek to 1233.
    player->SetTime(1.2339999675750732);  // 1.234f: the nearest millisecond
    EXPECT_EQ(first->position, 1234);
    EXPECT_DOUBLE_EQ(player->time(), 1.234);
    EXPECT_DOUBLE_EQ(player->length(), 4.0);
    player->SetUrl("b.mp4");
    EXPECT_EQ(opened, (std::vector<std::string>{"a.mp4", "b.mp4"}));
    // The fixture's own reference moved to the new decoder when b.mp4 was opened, so the local one
    // is the only one left if the player released its own.
    EXPECT_EQ(first.use_count(), 1);  // the player let the old one go
    // The time is read from the new decoder, which starts at 0; the earlier seek is not carried
    // over.
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST_F(VideoPlayerTest, WithoutADecoderNothingPlays) {
    // TearDown still puts back the factory saved in SetUp, so this does not reach later tests.
    VideoPlayer::SetDecoderFactory(nullptr);
    player->SetUrl("a.mp4");
    player->Play();
    Frames(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->length(), 0.0);
    ASSERT_FALSE(logLines.empty());
    // The message must be the last line logged, so a later log line during Play or the frame would
    // fail this check.
    EXPECT_NE(logLines.back().find("no video decoder"), std::string::npos);
}

}  // namespace
}  // namespace engine
