// The local-file back end end to end: type detection and playback of a clip on the phone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "media/player/VlcVideoPlayerComponent.h"
#include "media/player/VideoStream.h"
#include "proto/AndroidMessages.h"
#include "tests/media/player/PlaybackTestSupport.h"

namespace corvalin {
namespace {

// Plays and inspects real clip files through the player that a component on an engine object
// presents. Each test builds an item from a path, hands it to Recognize or passes a stream to
// SetStream, then pumps frames until a callback or a player value shows the outcome. The fixture
// shares the component, its presenter and the latest texture, so tests can check the picture as
// well as the reported state.
class LocalPlaybackTest : public testing::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        object = engine::GameObject::Create("Local");
        component = object->AddComponent<VlcVideoPlayerComponent>();
        player = component->Presenter();
        // Registered before any stream is set, so the first texture announced is already caught
        // for the pixel checks.
        player->AddOnRenderTextureReady([this](const std::shared_ptr<engine::Texture>& t) { texture = t; });
    }
    std::shared_ptr<LocalVideoItemDescription> Item(const std::string& path) {
        LocalVideoFileData data;
        data.set_path(path);
        return std::make_shared<LocalVideoItemDescription>(data);
    }

    engine::GameObject* object = nullptr;
    VlcVideoPlayerComponent* component = nullptr;
    std::shared_ptr<VlcVideoPlayer> player;
    std::shared_ptr<engine::Texture> texture;
};

TEST_F(LocalPlaybackTest, TheClipIsRecognisedThenPlaysItsFourSecondsToTheEnd) {
    auto item = Item(clips + "/clip.mp4");
    item->stereoMode = StereoVideoType::HorizontalStereo;  // the verdict overwrites it
    std::shared_ptr<LocalVideoItemDescription> recognised;
    player->Recognize(item).Then([&](std::shared_ptr<LocalVideoItemDescription> d) { recognised = d; });
    ASSERT_TRUE(FramesUntil([&] { return recognised != nullptr; }));
    // The same pointer comes back, so detection writes its verdict into the item it was given, and
    // the fields can be read from item below.
    EXPECT_EQ(recognised, item);
    EXPECT_EQ(item->stereoMode, StereoVideoType::Mono);
    EXPECT_FALSE(item->isPanoramic);

    int ready = 0;
    player->AddOnVideoReady([&] { ++ready; });
    player->SetStream(VideoStream(item->path, 640, 360, "", ""), false, true);
    EXPECT_EQ(ready, 1);  // at once, before the file is open
    // Both conditions are needed: the length shows that the file is open, and half a second of
    // progress shows that it is really playing.
    ASSERT_TRUE(StepUntil([&] { return player->VideoLength() == 4000 && player->CurrentTime() >= 500; }));
    Frames(1);
    EXPECT_EQ(Colour(texture), "red");
    EXPECT_EQ(SizeOf(texture), (std::pair{640, 360}));
    ASSERT_TRUE(StepUntil([&] { return !player->IsPlaying(); }));
    // Times are in milliseconds; at the end the position rests on the full length and does not
    // fall back to 0.
    EXPECT_EQ(player->CurrentTime(), 4000);
}

TEST_F(LocalPlaybackTest, AMissingFileRejectsTheDetectionWithItsText) {
    const std::string path = clips + "/gone.mp4";
    std::vector<std::string> tags;
    AppLog::SetListener([&](AppLogLevel, const std::string& tag, const std::string&) { tags.push_back(tag); });
    std::string error;
    player->Recognize(Item(path)).Catch([&](const std::exception_ptr& e) { error = engine::FullText(e); });
    // An empty error doubles as the sign that the promise has not been rejected yet.
    ASSERT_TRUE(FramesUntil([&] { return !error.empty(); }));
    EXPECT_NE(error.find("java.io.FileNotFoundException"), std::string::npos) << error;
    EXPECT_NE(error.find(path + " (No such file or directory)"), std::string::npos) << error;
    AppLog::SetListener(nullptr);
    // Comparing the whole list means exactly one log entry: a second one, or none, fails as well.
    EXPECT_EQ(tags, std::vector<std::string>{"VlcVideoPlayerComponent"});
}

TEST_F(LocalPlaybackTest, ADetectionReplacedByANewOneIsNeverReadForIt) {
    // This path has no file, so reading it would end in a rejection and Finally would raise
    // settled to 2.
    auto first = Item(clips + "/gone.mp4");
    auto second = Item(clips + "/clip.mp4");
    int settled = 0;
    std::shared_ptr<LocalVideoItemDescription> recognised;
    player->Recognize(first).Finally([&] { ++settled; });
    component->SetActive(false);  // the video closes: its detection is forgotten
    component->SetActive(true);
    player->Recognize(second).Then([&](std::shared_ptr<LocalVideoItemDescription> d) {
        ++settled;
        recognised = d;
    });
    ASSERT_TRUE(FramesUntil([&] { return recognised != nullptr; }));
    // The extra frames give a late outcome of the first detection time to show up before the count
    // is checked.
    Frames(10);
    EXPECT_EQ(recognised, second);
    EXPECT_EQ(settled, 1);  // the first, replaced, stays pending
}

}  // namespace
}  // namespace corvalin
