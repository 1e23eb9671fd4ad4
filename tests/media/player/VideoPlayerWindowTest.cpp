// The player window end to end over the real back ends: the phone's stand-ins decode devservices'
// clips, the view-time reports go to devservices' API, and the navigator opens and closes the window.
#include "media/player/VideoPlayerComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/Configuration.h"
#include "core/config/ServiceAddresses.h"
#include "core/async/RoutineExecutorService.h"
#include "core/di/Container.h"
#include "core/startup/AppState.h"
#include "engine/kernel/GameObject.h"
#include "engine/net/WebTransport.h"
#include "engine/store/StoredSettings.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "media/player/EditorVideoPlayerComponent.h"
#include "media/player/EyeSphereComponent.h"
#include "media/player/QualityButton.h"
#include "media/player/QualityWindow.h"
#include "media/player/VideoPlayerWindowBuilder.h"
#include "media/player/VideoSpheresBuilder.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/request/NetworkingManager.h"
#include "net/social/SocialApi.h"
#include "proto/AndroidMessages.h"
#include "social/ads/NativeAdView.h"
#include "sources/common/ServerApiBridge.h"
#include "tests/media/player/PlaybackTestSupport.h"
#include "ui/input/AppInput.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"

namespace corvalin {
namespace {

// A source that answers every stream request with the two HLS qualities of devservices' clip,
// larger first.
class TestBridge : public ServerApiBridge {
public:
    void RequestPlaylists(const PlaylistRequestParams&, ItemsCallback) override {}
    void RequestListOfVideos(const VideoByPlaylistRequestParams&, ItemsCallback) override {}
    void RequestListOfVideos(const VideoByKeywordsRequestParams&, ItemsCallback) override {}
    // Answers with Loading and then Complete before it returns, so the caller must cope with a
    // callback inside its own request. Since the larger stream comes first, a start at 360p shows
    // that the streams were put in order of size on their way to the player.
    void RequestVideo(const VideoRequestParams&, StreamsCallback callback) override {
        callback(RequestResult<VideoStream>::Loading());
        callback(RequestResult<VideoStream>::Complete(
            {std::make_shared<VideoStream>(base + "hls720/index.m3u8", 1280, 720, "720p", ""),
             std::make_shared<VideoStream>(base + "hls360/index.m3u8", 640, 360, "360p", "")}));
    }
    void RequestStream(const StreamRequestParams&, StreamCallback) override {}
    void GetVideoByProvider(const std::string&, std::int32_t, std::int32_t, const std::string&, ItemsCallback) override {}
    // Prefix of the stream addresses. It is joined without a separator, so it has to end in a
    // slash, and it must be set before the first request.
    std::string base;
};

// A modal window that is open while its object is active.
class TestModal : public engine::Component, public IModalViewWindow {
public:
    engine::GameObject* SceneObject() override { return gameObject(); }
    void Close() override { gameObject()->SetActive(false); }
};

// The object is switched off before the component is added, so the modal starts closed. The
// returned pointer is not an owning one.
TestModal* Modal(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    return object->AddComponent<TestModal>();
}

// Fixture that runs the whole window against a local server. Tests open items, step frames until
// playback reaches a point, and then read the textures on the eye spheres and the requests the
// server has logged.
class VideoPlayerWindowTest : public testing::PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        AppState::ResetForTests();
        engine::StoredSettings::Close();
        device->Network().SetConnected(true);
        // The service address is a static shared by all tests, so the old value is kept for
        // TearDown to put back.
        previousApiBase = ServiceAddresses::ApiBase;
        ServiceAddresses::ApiBase = server->apiBaseUrl();
        auto configuration = std::make_shared<Configuration>(std::make_shared<GeneralFetcher>());
        manager = std::make_shared<NetworkingManager>(configuration, std::make_shared<RoutineExecutorService>(), nullptr);
        api = std::make_shared<SocialApi>(manager);
        Container::RegisterInstance<SocialApi>(api);
        Container::RegisterInstance<AppInput>(std::make_shared<AppInput>());
        auto login = manager->Login();
        // The login runs over frames, so they are stepped until it has an outcome; this does not
        // check that it succeeded. If the wait fails, the fatal assertion keeps the test body from
        // running, while TearDown still restores the address.
        ASSERT_TRUE(FramesUntil([&] { return !login.IsPending(); }));
    }
    void TearDown() override {
        ServiceAddresses::ApiBase = previousApiBase;
        PlaybackTest::TearDown();
        AppState::ResetForTests();
        engine::StoredSettings::Close();
    }
    // The window with the test source as "youku" and the two test modals (or the scene's own modal
    // windows), over a video environment.
    VideoPlayerComponent* BuildWindow(bool sceneModals = false) {
        spheresView = VideoSpheresBuilder::Build(nullptr);
        spheresView->gameObject()->SetActive(true);
        Container::RegisterInstance<VideoSpheres>(spheresView->Presenter());
        bridge = engine::GameObject::Create("Bridge")->AddComponent<TestBridge>();
        bridge->base = Url("");
        quality = Modal("Quality");
        comments = Modal("Comments");
        VideoPlayerComponent::SceneValues values;
        values.youkuBridge = bridge;
        if (!sceneModals) {
            values.qualityWindow = quality;
            values.commentsWindow = comments;
        }
        return VideoPlayerWindowBuilder::Build(nullptr, values);
    }
    // The type "youku" sends the request to the test bridge, and the type and id together form the
    // "youku:clip" looked for in a report's path.
    std::shared_ptr<RemoteVideoItemDescription> Online(bool promo = false) {
        auto item = std::make_shared<RemoteVideoItemDescription>();
        item->type = "youku";
        item->id = "clip";
        item->IsPromoVideo = promo;
        return item;
    }
    // Plays the clip straight from disk, without the bridge. The size is filled in by hand.
    std::shared_ptr<LocalVideoItemDescription> File() {
        LocalVideoFileData data;
        data.set_path(clips + "/clip.mp4");
        auto item = std::make_shared<LocalVideoItemDescription>(data);
        item->width = 640;
        item->height = 360;
        return item;
    }
    // Picks the view-time reports out of the server's log by their path and returns copies. Call
    // Settle first, or a report still on its way is not counted.
    std::vector<devservices::LoggedRequest> Reports() const {
        std::vector<devservices::LoggedRequest> found;
        for (const auto& request : server->requests()) {
            if (request.path.find("/stop-watch") != std::string::npos) found.push_back(request);
        }
        return found;
    }
    // Frames until every request sent has been answered (devservices answers at once).
    void Settle() {
        // The number of rounds is fixed because a test that expects no report has no event to wait
        // for.
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            engine::WebTransport::Wait(5);
        }
    }
    // Asks for both a running playback and a minimum position, as either alone could hold before
    // the clip is really moving. The playback is fetched anew at each check. The result is false
    // if the point is not reached, so callers assert it.
    bool Playing(VideoPlayerComponent* window, std::int64_t fromMs) {
        return StepUntil([&] {
            auto playback = window->Presenter()->Playback();
            return playback->IsPlaying() && playback->CurrentTime() >= fromMs;
        });
    }
    std::string EyeColour(EyeSphereComponent* eye) { return Colour(eye->RenderTexture()); }

    std::string previousApiBase;
    std::shared_ptr<NetworkingManager> manager;
    std::shared_ptr<SocialApi> api;
    VideoSpheresComponent* spheresView = nullptr;
    TestBridge* bridge = nullptr;
    TestModal* quality = nullptr;
    TestModal* comments = nullptr;
};

// Plays to the natural end, where the presenter closes itself but the window object stays active.
// The 360p stream is the second one in the bridge's answer, so it is chosen by size.
TEST_F(VideoPlayerWindowTest, AnOnlineItemPlaysItsSmallestStreamAndAtItsEndReportsOnceAndCloses) {
    VideoPlayerComponent* window = BuildWindow();
    window->Open(Online());
    window->Show();
    ASSERT_TRUE(Playing(window, 500));
    Frames(1);
    std::shared_ptr<IVideoPlayerSession> session = window->Presenter()->Session();
    EXPECT_EQ(session->CurrentVideoStream().Height(), 360);
    EXPECT_TRUE(session->IsHls());
    EXPECT_EQ(EyeColour(spheresView->LeftEye()), "red");
    // The eye's texture has the full 640x360 of the stream.
    EXPECT_EQ(SizeOf(spheresView->RightEye()->RenderTexture()), (std::pair{640, 360}));

    ASSERT_TRUE(StepUntil([&] { return !window->Presenter()->IsOpen(); }));
    // The close comes before the report has been answered, so the log is read after the requests
    // have had time to arrive. A second report would show up as well.
    Settle();
    std::vector<devservices::LoggedRequest> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].path.find("youku:clip"), std::string::npos) << reports[0].path;
    // At the end of the video the report says that it is no longer playing; a close in the middle,
    // as in a later test, sends true.
    EXPECT_NE(reports[0].body.find("\"isplaying\":false"), std::string::npos) << reports[0].body;
    EXPECT_TRUE(window->gameObject()->activeSelf());  // stays, behind the recommendations
    EXPECT_EQ(window->description()->IsPromoVideo, false);
}

// Uses the scene's own quality window in place of the test modal, as the pick has to go through
// its real buttons.
TEST_F(VideoPlayerWindowTest, AQualityPickOnThePhoneSwitchesInPlaceKeepingTheVolumeAndClosesTheWindow) {
    VideoPlayerComponent* window = BuildWindow(true);
    device->Volume().SetVolume(0.6f);
    window->Open(Online());
    window->Show();
    ASSERT_TRUE(Playing(window, 1000));
    std::shared_ptr<IVideoPlayerSession> session = window->Presenter()->Session();
    ASSERT_EQ(session->CurrentVideoStream().Height(), 360);
    auto* qualityWindow = window->gameObject()->GetComponentInChildren<QualityWindow>(true);
    ASSERT_NE(qualityWindow, nullptr);
    window->OpenModalQualityWindow(session);
    ASSERT_TRUE(qualityWindow->gameObject()->activeSelf());
    std::vector<QualityButton*> offered = qualityWindow->gameObject()->GetComponentsInChildren<QualityButton>();
    ASSERT_EQ(offered.size(), 2u) << "360p and 720p, smallest first";

    std::shared_ptr<IVideoPlayback> playback = window->Presenter()->Playback();
    // Taken right before the click, with no frame stepped in between, so the position after the
    // switch can be compared with it directly.
    const std::int64_t before = playback->CurrentTime();
    // The buttons run from the smallest stream up, so button 1 is 720p and matches stream index 1.
    // The window's closing and the new index are checked at once, without a frame, so both must
    // happen within the click.
    offered[1]->InvokeClick();
    EXPECT_FALSE(qualityWindow->gameObject()->activeSelf());
    EXPECT_EQ(session->CurrentVideoStreamIndex(), 1u);
    // The new stream starts where the old one was, within a frame of 60 Hz.
    EXPECT_NEAR(static_cast<double>(playback->CurrentTime()), static_cast<double>(before), 17.0);
    // The index changes at once but the picture does not: the switch is complete when a 1280x720
    // texture has reached the eye.
    ASSERT_TRUE(StepUntil([&] {
        return playback->IsPlaying() && SizeOf(spheresView->LeftEye()->RenderTexture()) == std::pair{1280, 720};
    }));
    EXPECT_GE(playback->CurrentTime(), before);
    EXPECT_FLOAT_EQ(device->Volume().Volume(), 0.6f);
}

// The same window is used for three opens, so anything left over from a silent close would show in
// the count of the last one.
TEST_F(VideoPlayerWindowTest, ClosingWhilePlayingReportsOnceAndClosingWhileLoadingOrOnAFileSendsNothing) {
    VideoPlayerComponent* window = BuildWindow();
    window->Open(Online());
    window->Show();
    window->Close();  // still loading
    window->Open(File());
    window->Show();
    ASSERT_TRUE(Playing(window, 500));
    window->Close();
    Settle();
    // Covers both earlier closes: the online item that had not started playing, and the file that
    // had been playing for at least 500 ms.
    EXPECT_TRUE(Reports().empty());

    window->Open(Online());
    window->Show();
    ASSERT_TRUE(Playing(window, 1000));
    window->Close();
    Settle();
    std::vector<devservices::LoggedRequest> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // The clip was still running when the window was closed, so the report carries true.
    EXPECT_NE(reports[0].body.find("\"isplaying\":true"), std::string::npos) << reports[0].body;
    EXPECT_FALSE(window->Presenter()->IsOpen());
    // An explicit close also drops the item, whereas after the natural end the window still has
    // its description.
    EXPECT_EQ(window->description(), nullptr);
    // Every close hides the three back ends, the engine's one included.
    for (const char* name : {"StreamingPlayer", "LocalPlayer", EditorVideoPlayerComponent::NAME}) {
        engine::GameObject* backEnd = nullptr;
        // Looks through the direct children by name. The assertion below guards the access, so a
        // renamed back end fails with its name and not with a null pointer.
        for (std::size_t i = 0; i < window->gameObject()->childCount(); ++i) {
            if (window->gameObject()->GetChild(i)->name() == name) backEnd = window->gameObject()->GetChild(i);
        }
        ASSERT_NE(backEnd, nullptr) << name;
        EXPECT_FALSE(backEnd->activeSelf()) << name;
    }
}

// A click switches the panel over, unless the item is promotional or a modal is open. The steps
// build on each other: each expected state depends on the clicks before it.
TEST_F(VideoPlayerWindowTest, ThePanelTogglesOnOutsideClicksExceptForPromotionsOrUnderAModal) {
    VideoPlayerComponent* window = BuildWindow();
    engine::GameObject* panel = window->panel();
    // The scene's advert card (skipped here: money features are off).
    EXPECT_NE(window->Presenter()->AdPresentation(), nullptr);
    EXPECT_NE(window->gameObject()->GetComponentInChildren<NativeAdView>(true), nullptr);
    window->Open(Online(true));
    EXPECT_FALSE(panel->activeSelf());
    window->Click();
    EXPECT_FALSE(panel->activeSelf());
    window->Close();

    // The promotional open left the panel hidden. It is shown by hand so that the next click has a
    // known state to switch from.
    panel->SetActive(true);
    window->Open(Online());
    window->Click();
    EXPECT_FALSE(panel->activeSelf());
    quality->gameObject()->SetActive(true);
    // The panel is hidden at this point and the click leaves it so. Once the modal is closed, the
    // same click shows it.
    window->Click();
    EXPECT_FALSE(panel->activeSelf());
    quality->gameObject()->SetActive(false);
    window->Click();
    EXPECT_TRUE(panel->activeSelf());

    // Back closes both open modals and leaves the window open.
    quality->gameObject()->SetActive(true);
    comments->gameObject()->SetActive(true);
    EXPECT_TRUE(window->TryCloseModalWindows());
    EXPECT_FALSE(quality->gameObject()->activeSelf());
    EXPECT_FALSE(comments->gameObject()->activeSelf());
    EXPECT_TRUE(window->gameObject()->activeSelf());
    // The result tells whether there was a modal to close. With both closed already it is false,
    // so the caller can tell that the back press is still unused.
    EXPECT_FALSE(window->TryCloseModalWindows());
}

TEST_F(VideoPlayerWindowTest, AFileOpenedThroughTheNavigatorPlaysOnBothEyesAndStaysOpenAtItsEnd) {
    BottomButtons* bottomButtons = BuildBottomButtons();
    // The scene object owns the buttons, so the shared pointer gets a deleter that does nothing;
    // otherwise the container would delete a component that is not its own.
    Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
    engine::GameObject* root = BuildWindowRoot();
    auto navigation = std::make_shared<Navigation>();
    Container::RegisterInstance<Navigation>(navigation);
    navigation->Init(root);
    // The window root's own video environment is the one the navigator switches on.
    VideoSpheresComponent* environment = root->GetComponentInChildren<VideoSpheresComponent>(true);
    // This test does not call BuildWindow, which registers the spheres elsewhere. The eyes checked
    // below are those of this registered environment.
    Container::RegisterInstance<VideoSpheres>(environment->Presenter());

    navigation->OpenVimblaWindow();  // a window to go back to
    navigation->OpenVideoPlayerWindow(File());
    VideoPlayerComponent* window = navigation->VideoPlayerWindowField.get();
    ASSERT_TRUE(Playing(window, 500));
    Frames(1);
    EXPECT_EQ(EyeColour(environment->LeftEye()), "red");
    EXPECT_EQ(EyeColour(environment->RightEye()), "red");
    ASSERT_NE(window->bottomPanel(), nullptr);

    ASSERT_TRUE(StepUntil([&] { return !window->Presenter()->Playback()->IsPlaying(); }));
    // A few more frames after playback stops give a wrong close at the end time to show itself.
    Frames(10);
    EXPECT_TRUE(window->Presenter()->IsOpen());
    // The position rests at 4000 ms, the end of the clip, and does not jump back to the start.
    EXPECT_EQ(window->Presenter()->Playback()->CurrentTime(), 4000);

    // Going back through the navigator both closes the video and switches the window off. As the
    // item is a file, no view-time report is sent on this way either.
    navigation->Back();
    EXPECT_FALSE(window->Presenter()->IsOpen());
    EXPECT_FALSE(window->gameObject()->activeSelf());
    Settle();
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace corvalin
