#include "core/startup/AppRouting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "android/Device.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "gallery/photo/PhotoViewerWindow.h"
#include "media/player/VideoPlayerComponent.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "tests/support/EngineFixture.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/WindowRoot.h"

namespace corvalin {
namespace {

class AppRoutingTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Container::ResetForTests();
        CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
        navigation = std::make_shared<Navigation>();
        navigation->Init(BuildWindowRoot());
        routing = std::make_shared<AppRouting>(navigation, nullptr);
    }
    void TearDown() override {
        routing.reset();
        navigation.reset();
        Container::ResetForTests();
        CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
        EngineTest::TearDown();
    }
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (IWindow* window : navigation->OpenedWindows()) names.push_back(navigation->NameOf(window));
        return names;
    }

    android_side::Device device;
    std::shared_ptr<Navigation> navigation;
    std::shared_ptr<AppRouting> routing;
};

TEST_F(AppRoutingTest, LaunchModesGiveTheirProjectionAndUnknownModesA360MonoSphere) {
    using S = SphericalType;
    using V = StereoVideoType;
    const struct {
        int mode;
        EyeState expected;
    } cases[] = {
        {0, {false, S::ST360, V::Mono}},          {1, {true, S::ST360, V::Mono}},
        {2, {false, S::ST360, V::HorizontalStereo}}, {3, {false, S::ST360, V::VerticalStereo}},
        {4, {true, S::ST360, V::VerticalStereo}},  {5, {true, S::ST180, V::Mono}},
        {6, {true, S::ST270, V::Mono}},           {7, {true, S::ST360, V::HorizontalStereo}},
        {8, {true, S::ST180, V::HorizontalStereo}}, {9, {true, S::ST180, V::VerticalStereo}},
        {10, {true, S::ST270, V::HorizontalStereo}}, {11, {true, S::ST270, V::VerticalStereo}},
        {12, {true, S::ST360, V::Mono}},          {42, {true, S::ST360, V::Mono}},
        {-1, {true, S::ST360, V::Mono}},
    };
    for (const auto& c : cases) {
        bool panoramic = !c.expected.IsPanoramic;
        StereoVideoType stereo = V::Mono;
        SphericalType sphere = S::ST360;
        AppRouting::ParseMode(c.mode, panoramic, stereo, sphere);
        EXPECT_EQ(EyeState(panoramic, sphere, stereo), c.expected) << "mode " << c.mode;
    }
}

TEST_F(AppRoutingTest, AnOnlineVideoOpensThePlayerWithItsProjectionAndTitle) {
    const struct {
        int mode;
        std::optional<std::string> title;
        EyeState expected;
    } cases[] = {
        {8, "Over the falls", {true, SphericalType::ST180, StereoVideoType::HorizontalStereo}},
        {2, std::nullopt, {false, SphericalType::ST360, StereoVideoType::HorizontalStereo}},
        {3, "flat", {false, SphericalType::ST360, StereoVideoType::VerticalStereo}},
        {42, "odd", {true, SphericalType::ST360, StereoVideoType::Mono}},
    };
    for (const auto& c : cases) {
        device.LaunchIntent().SetRemoteVideo("youtube:x", c.mode, c.title);
        routing->Route();
        VideoPlayerComponent& player = *navigation->VideoPlayerWindowField;
        auto remote = std::dynamic_pointer_cast<RemoteVideoItemDescription>(player.description());
        ASSERT_NE(remote, nullptr) << "mode " << c.mode;
        EXPECT_EQ(remote->schemeId(), "youtube:x");
        EXPECT_EQ(remote->title, c.title.value_or(""));
        EXPECT_EQ(player.eyeState(), std::optional<EyeState>(c.expected)) << "mode " << c.mode;
        EXPECT_EQ(Stack().back(), "VideoPlayerWindow");
        EXPECT_EQ(CommonNavigation::RoutingOverride, RoutingOverrideValue::None);
    }
}

TEST_F(AppRoutingTest, WithoutLaunchDataTheBuildsWindowNameDecidesTheFirstWindow) {
    const struct {
        std::string windowName;
        std::vector<std::string> stack;
        RoutingOverrideValue routingOverride;
    } cases[] = {
        {"", {"MainWindow"}, RoutingOverrideValue::None},
        {"corvalin-youtube360", {"MainWindow", "YoutubeAppsPlaylists360"}, RoutingOverrideValue::Video360},
        {"youtubePlaylists+browser", {"MainWindow", "YoutubeAppsVideoList360"}, RoutingOverrideValue::VideoPlaylist},
        {"browser", {"MainWindow", "BrowserWindow"}, RoutingOverrideValue::Browser},
        {"Browser", {"MainWindow"}, RoutingOverrideValue::None},  // case-sensitive
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        device.Build().Set(c.windowName, "PL-360", "Corvalin 360");
        routing->Route();
        EXPECT_EQ(Stack(), c.stack) << c.windowName;
        EXPECT_EQ(CommonNavigation::RoutingOverride, c.routingOverride) << c.windowName;
        if (c.routingOverride == RoutingOverrideValue::VideoPlaylist) {
            YoutubeAppPanel& list = *navigation->YoutubeAppsVideoList360Field;
            EXPECT_EQ(list.playlistId(), "PL-360");
            EXPECT_EQ(list.keywordsFilter(), "");
            EXPECT_EQ(list.title(), "Corvalin 360");
        }
    }
}

}  // namespace
}  // namespace corvalin
