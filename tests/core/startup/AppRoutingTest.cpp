/*
 * Starts the app's routing against a simulated device and checks which windows open and what they
 * are given. A case puts launch data on the device, calls Route, and reads the result back through
 * the navigation's window fields, its stack of open windows and the shared spheres. The cases
 * together fix an order of preference: image, video file, online video, then the window name from
 * the build. The container and the routing override are static state, so the fixture clears them
 * on both sides of a test, and the cases that compare a whole stack in a loop rebuild the fixture
 * by hand.
 */
#include "core/startup/AppRouting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "android/Device.h"
#include "core/async/AppLog.h"
#include "core/di/Container.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/HostClass.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "proto/AndroidMessages.h"
#include "engine/kernel/GameObject.h"
#include "gallery/photo/AdvancedPhotoViewer.h"
#include "gallery/photo/PhotoViewerWindow.h"
#include "core/async/AsyncManager.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/player/VideoPlayerComponent.h"
#include "media/player/VideoSpheres.h"
#include "media/player/VideoSpheresComponent.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "tests/support/EngineFixture.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"

namespace corvalin {
namespace {

// Builds the real window tree and connects AppRouting to it. The order in SetUp matters: textures
// pool and buttons are registered before the window root is built, and the spheres, which come out
// of that tree, are registered before Navigation::Init runs on it.
class AppRoutingTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Instances and the override live in statics and would otherwise carry over from an
        // earlier test or loop pass into this one.
        Container::ResetForTests();
        CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
        // The player window's presenter waits on the main-thread pump as soon as a video opens.
        AsyncManager::Create();
        Container::RegisterInstance<IExternalTexturesPool>(std::make_shared<WrappedExternalTexturesPool>());
        // The main window's bottom row takes its buttons from the scene's assets.
        BottomButtons* bottomButtons = BuildBottomButtons();
        // The empty deleter keeps ownership out of the container: dropping the registration must
        // not delete the buttons.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
        navigation = std::make_shared<Navigation>();
        engine::GameObject* root = BuildWindowRoot();
        // The player applies a launch's projection to the scene's spheres.
        spheres = root->GetComponentInChildren<VideoSpheresComponent>(true)->Presenter();
        Container::RegisterInstance<VideoSpheres>(spheres);
        navigation->Init(root);
        routing = std::make_shared<AppRouting>(navigation, nullptr);
    }
    void TearDown() override {
        // Released here because the members otherwise live until the fixture object is destroyed,
        // which is after the engine has been torn down. The routing goes first, as it was built on
        // the navigation.
        routing.reset();
        navigation.reset();
        Container::ResetForTests();
        CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
        EngineTest::TearDown();
    }
    // Names of the open windows in the order the navigation reports them, with the window opened
    // last at the end. Tests therefore read back() for the window in front and compare the whole
    // list when nothing else may be open.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (IWindow* window : navigation->OpenedWindows()) names.push_back(navigation->NameOf(window));
        return names;
    }

    // Constructed with the fixture object and not in SetUp, so it survives the manual TearDown and
    // SetUp passes of the loops below. Launch data set on it stays until it is replaced.
    android_side::Device device;
    std::shared_ptr<VideoSpheres> spheres;
    std::shared_ptr<Navigation> navigation;
    std::shared_ptr<AppRouting> routing;
};

// Modes 0, 2 and 3 are flat with the three stereo layouts; the other modes up to 11 cover the nine
// pairings of a 360, 180 or 270 degree sphere with those layouts. Values outside 0 to 11, such as
// 12, 42 and -1, must come out the same as mode 1.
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
        // Starts as the opposite of the expected value, so the case passes only if ParseMode
        // writes it. For mode 0, which expects false, it goes in as true.
        bool panoramic = !c.expected.IsPanoramic;
        StereoVideoType stereo = V::Mono;
        SphericalType sphere = S::ST360;
        AppRouting::ParseMode(c.mode, panoramic, stereo, sphere);
        EXPECT_EQ(EyeState(panoramic, sphere, stereo), c.expected) << "mode " << c.mode;
    }
}

// Follows an online launch through to the player and the spheres. The cases share one fixture, so
// each launch replaces the intent of the previous one and the player has to be closed in between.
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
        // The player exposes its item through a general description, so the cast tells the kinds
        // apart: it gives null if the item is not an online video.
        auto remote = std::dynamic_pointer_cast<RemoteVideoItemDescription>(player.description());
        ASSERT_NE(remote, nullptr) << "mode " << c.mode;
        EXPECT_EQ(remote->schemeId(), "youtube:x");
        // A launch without a title must arrive as an empty string, not as a missing value.
        EXPECT_EQ(remote->title, c.title.value_or(""));
        // These are the same spheres the fixture registered in the container, so the check covers
        // the whole way from launch mode to scene. Mode 8 has to end as a panoramic 180 degree
        // sphere with horizontal stereo.
        EXPECT_EQ(spheres->EyeState(), c.expected) << "mode " << c.mode;
        EXPECT_EQ(Stack().back(), "VideoPlayerWindow");
        EXPECT_EQ(CommonNavigation::RoutingOverride, RoutingOverrideValue::None);
        // The player plays one video at a time: the next launch finds it closed.
        player.Close();
    }
}

// The main window is at the bottom of the stack in all of these cases, with the named window on
// top if the name is known. A name may hold several words: "youtubePlaylists+browser" opens the
// video list and not the browser, so the playlist part takes precedence.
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
        // Routing adds windows to the navigation it was given, and the stack is compared exactly,
        // so each name needs a fresh navigation. The first TearDown closes the SetUp made by the
        // test framework, and the framework's own TearDown closes the last SetUp made here.
        TearDown();
        SetUp();
        device.Build().Set(c.windowName, "PL-360", "Corvalin 360");
        routing->Route();
        EXPECT_EQ(Stack(), c.stack) << c.windowName;
        EXPECT_EQ(CommonNavigation::RoutingOverride, c.routingOverride) << c.windowName;
        // Here the other two build values matter as well: the second becomes the list's playlist
        // id and the third its title.
        if (c.routingOverride == RoutingOverrideValue::VideoPlaylist) {
            YoutubeAppPanel& list = *navigation->YoutubeAppsVideoList360Field;
            EXPECT_EQ(list.playlistId(), "PL-360");
            EXPECT_EQ(list.keywordsFilter(), "");
            EXPECT_EQ(list.title(), "Corvalin 360");
        }
    }
}

TEST_F(AppRoutingTest, AnImageWinsOverAVideoFileAndAnOnlineVideo) {
    ImageInfoData image;
    image.set_datapath("/sdcard/DCIM/pano.jpg");
    image.set_title("pano.jpg");
    image.set_width(4096);
    LocalVideoFileData video;
    video.set_path("/sdcard/Movies/trip.mp4");
    device.LaunchIntent().SetImage(image);
    device.LaunchIntent().SetLocalVideo(video);
    device.LaunchIntent().SetRemoteVideo("youtube:x", 1, "online");
    routing->Route();
    const AdvancedPhotoViewer& viewer = *navigation->PhotoViewerWindowField->photoViewer();
    ASSERT_EQ(viewer.Images().Length(), 1);
    EXPECT_EQ(viewer.Images()[0].datapath(), "/sdcard/DCIM/pano.jpg");
    EXPECT_EQ(viewer.Images()[0].width(), 4096);
    EXPECT_EQ(viewer.Id(), 0);
    // The exact comparison also shows that neither the player nor the main window was opened
    // beside the viewer, although launch data for two videos was present.
    EXPECT_EQ(Stack(), std::vector<std::string>{"PhotoViewerWindow"});
}

// Without metadata the title is the last part of the path, "trip.mp4" for
// "/sdcard/Movies/trip.mp4", and the duration is 0. With metadata both values are taken from
// there.
TEST_F(AppRoutingTest, AVideoFileWinsOverAnOnlineVideoAndIsTitledFromItsMetadataOrPath) {
    const struct {
        bool metadata;
        std::string expectedTitle;
        std::int64_t expectedDuration;
    } cases[] = {{false, "trip.mp4", 0}, {true, "Our trip", 61000}};
    for (const auto& c : cases) {
        LocalVideoFileData video;
        video.set_path("/sdcard/Movies/trip.mp4");
        if (c.metadata) {
            video.mutable_metadata()->set_title("Our trip");
            video.mutable_metadata()->set_duration(61000);
        }
        device.LaunchIntent().SetLocalVideo(video);
        // The competing online launch uses mode 1, a panoramic one. If its mode leaked into the
        // file's launch, the spheres would not be in the default state expected below.
        device.LaunchIntent().SetRemoteVideo("youtube:x", 1, "online");
        routing->Route();
        auto local = std::dynamic_pointer_cast<LocalVideoItemDescription>(
            navigation->VideoPlayerWindowField->description());
        ASSERT_NE(local, nullptr);
        EXPECT_EQ(local->path, "/sdcard/Movies/trip.mp4");
        EXPECT_EQ(local->title, c.expectedTitle);
        EXPECT_EQ(local->duration, c.expectedDuration);
        EXPECT_EQ(local->EyeState(), EyeState()) << "flat mono until the type detector has looked";
        EXPECT_EQ(spheres->EyeState(), EyeState()) << "no projection is given with a file";
        navigation->VideoPlayerWindowField->Close();
    }
}

// A phone whose intent helper hands over bytes that are not a message, or that has no intent
// helper at all: the failure is logged and the main window opens.
TEST_F(AppRoutingTest, LaunchDataThatCannotBeReadIsLoggedAndTheMainWindowOpens) {
    const struct {
        const char* name;
        bool withIntentHelper;
    } cases[] = {{"bytes that are not a message", true}, {"no intent helper", false}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        std::shared_ptr<engine::java::DesktopJavaRuntime> phone = engine::java::DesktopJavaRuntime::Create();
        // The build class is registered in both cases, so what differs is the intent class. In the
        // first case only the image getter returns bytes and the other getters report no data,
        // which leaves the image as the one thing that can fail.
        if (c.withIntentHelper) {
            phone->Register(AppRouting::INTENT_CLASS)
                .StaticMethod("getImageInfoBytes", [] { return std::optional<std::vector<std::uint8_t>>({0x1a, 0x7f, 0x01}); })
                .StaticMethod("getLocalVideoInfoBytes", [] { return std::optional<std::vector<std::uint8_t>>(); })
                .StaticMethod("getRemoteVideoId", [] { return std::optional<std::string>(); })
                .StaticMethod("getRemoteVideoMode", [] { return std::int32_t{0}; })
                .StaticMethod("getRemoteVideoTitle", [] { return std::optional<std::string>(); });
        }
        phone->Register(AppRouting::BUILD_CONFIG_CLASS)
            .StaticField("externalWindowName", [] { return std::string(); })
            .StaticField("externalPlaylistId", [] { return std::string(); })
            .StaticField("appLabel", [] { return std::string(); });
        // Swapped in after SetUp, so the fixture is still built on the usual runtime. Install
        // hands back the runtime it replaces, which is put back after Route for the next pass and
        // for TearDown.
        auto previous = engine::java::JavaRuntime::Install(phone);
        std::vector<std::string> errors;
        // The listener holds a reference to the local errors list, so it has to be removed before
        // this loop pass ends.
        AppLog::SetListener([&errors](AppLogLevel level, const std::string& tag, const std::string&) {
            if (level == AppLogLevel::Error) errors.push_back(tag);
        });
        routing->Route();
        AppLog::SetListener(nullptr);
        engine::java::JavaRuntime::Install(previous);
        EXPECT_EQ(Stack(), std::vector<std::string>{"MainWindow"}) << c.name;
        // One unreadable launch gives exactly one error, logged under the routing's own tag.
        EXPECT_EQ(errors, std::vector<std::string>{AppRouting::TAG}) << c.name;
    }
}

}  // namespace
}  // namespace corvalin
