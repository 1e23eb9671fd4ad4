// The player window with the source bridges its builder places: an online item of a source plays
// the stream the source's script resolves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/Configuration.h"
#include "core/async/RoutineExecutorService.h"
#include "core/config/ServiceAddresses.h"
#include "core/di/Container.h"
#include "core/startup/AppState.h"
#include "engine/kernel/GameObject.h"
#include "engine/store/StoredSettings.h"
#include "media/player/VideoPlayerWindowBuilder.h"
#include "media/player/VideoSpheresBuilder.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/request/NetworkingManager.h"
#include "net/social/SocialApi.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/media/player/PlaybackTestSupport.h"
#include "tests/sources/fetchers/ServedScriptLoader.h"
#include "tests/sources/youtube/YoutubeTestSupport.h"
#include "ui/input/AppInput.h"

namespace corvalin {
namespace {

// Runs the player window against the local server, from an item that holds only an id to a playing
// stream. SetUp points the API address at that server, registers the services in the container and
// logs in, all before the test builds its window. The test then opens the item and steps frames
// until playback runs. The API address and the application state are static, so TearDown puts them
// back for the tests that follow.
class SourceBridgesPlayerTest : public testing::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        // Cleared here as well as in TearDown, so state left by an earlier test can't affect the
        // login.
        AppState::ResetForTests();
        engine::StoredSettings::Close();
        device->Network().SetConnected(true);
        // Saved before it is overwritten, since TearDown restores it from here.
        previousApiBase = ServiceAddresses::ApiBase;
        ServiceAddresses::ApiBase = server->apiBaseUrl();
        // An optional, because the object can be made only once the server's address is known and
        // has to end in TearDown.
        hosts.emplace(server->baseUrl() + "/");
        auto configuration = std::make_shared<Configuration>(std::make_shared<GeneralFetcher>());
        manager = std::make_shared<NetworkingManager>(configuration, std::make_shared<RoutineExecutorService>(), nullptr);
        Container::RegisterInstance<SocialApi>(std::make_shared<SocialApi>(manager));
        Container::RegisterInstance<AppInput>(std::make_shared<AppInput>());
        Container::RegisterInstance<INetworkingManager>(manager);
        Container::RegisterInstance<IFetcher>(std::make_shared<GeneralFetcher>());
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(loader->LoadServed(*server));
        Container::RegisterInstance<IRemoteScriptLoader>(loader);
        // The login needs frames to finish. This waits until it has settled, whichever way it
        // went.
        auto login = manager->Login();
        ASSERT_TRUE(FramesUntil([&] { return !login.IsPending(); }));
    }
    void TearDown() override {
        // Undone before the base class stops the server these settings refer to.
        ServiceAddresses::ApiBase = previousApiBase;
        hosts.reset();
        PlaybackTest::TearDown();
        AppState::ResetForTests();
        engine::StoredSettings::Close();
    }

    std::string previousApiBase;
    std::optional<testing::ScopedVideoHosts> hosts;
    std::shared_ptr<NetworkingManager> manager;
    std::shared_ptr<testing::ServedScriptLoader> loader = std::make_shared<testing::ServedScriptLoader>();
};

TEST_F(SourceBridgesPlayerTest, AYoukuItemStartsItsSmallestHlsStream) {
    VideoSpheresComponent* spheres = VideoSpheresBuilder::Build(nullptr);
    spheres->gameObject()->SetActive(true);
    // Registered before the window is built, so the spheres are already in the container by then.
    Container::RegisterInstance<VideoSpheres>(spheres->Presenter());
    VideoPlayerComponent* window = VideoPlayerWindowBuilder::Build(nullptr);
    for (const char* type : {"youku", "vimeo", "facebook"}) EXPECT_EQ(window->VideoApiBridges().count(type), 1u) << type;

    // The item gets an id and no stream address, so the address checked below has to come from
    // resolving it.
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->SetSchemeId("youku:XMTYzMDAwMDAwMQ==");
    window->Open(item);
    window->Show();
    ASSERT_TRUE(StepUntil([&] {
        // The session is tested first; the playback is followed only once there is one.
        auto session = window->Presenter()->Session();
        return session && window->Presenter()->Playback()->IsPlaying();
    }));
    auto session = window->Presenter()->Session();
    // The height and the hls360 address must agree, which shows that the 360 stream itself was
    // chosen.
    EXPECT_EQ(session->CurrentVideoStream().Height(), 360);
    EXPECT_EQ(session->CurrentVideoStream().Url(), server->videoBaseUrl() + "clips/hls360/index.m3u8");
    EXPECT_TRUE(session->IsHls());
}

}  // namespace
}  // namespace corvalin
