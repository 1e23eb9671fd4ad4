// The player's presenter over fake back ends, providers and buttons: the order of a start, the end
// of a video, failures, and opens that a close has overtaken.
#include "media/player/VideoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/startup/AppState.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "engine/render/Texture2D.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "media/player/VideoSpheresBuilder.h"
#include "proto/AndroidMessages.h"
#include "social/ads/MoPubNativeAdLoader.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/media/player/PlayerFakes.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using testing::Story;

// Every item gets the id "v1", so the tests tell two opens apart by comparing the item pointers,
// not the ids.
std::shared_ptr<RemoteVideoItemDescription> Remote(const std::string& type, bool promo = false) {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->type = type;
    item->id = "v1";
    item->IsPromoVideo = promo;
    return item;
}

std::shared_ptr<LocalVideoItemDescription> Local() {
    LocalVideoFileData data;
    data.set_path("/sdcard/Movies/clip.mp4");
    return std::make_shared<LocalVideoItemDescription>(data);
}

// Every result carries the same side-by-side eye state, whatever the streams are. A 640 wide
// stream therefore gives spheres 320 wide per eye. The hls flag stays false unless a test asks for
// it.
RequestProviderResult Result(std::vector<VideoStream> streams, bool hls = false) {
    return RequestProviderResult{EyeState(true, SphericalType::ST180, StereoVideoType::HorizontalStereo),
                                 std::move(streams), hls};
}

// The address is made from the height alone, so streams of one list need different heights to have
// different addresses.
VideoStream Stream(int width, int height) { return VideoStream("http://v/" + std::to_string(height), width, height, "q", ""); }

// Fixture that drives the presenter by hand. The fakes and the bus recorder write what happens to
// them into one story, so a test can compare the order of events across back end, button, status
// and bus. Streams arrive when a test resolves or rejects a stored request, and playback moves
// when a test calls PlayAt.
class VideoPlayerTest : public testing::EngineTest {
protected:
    // The spheres are built and registered in the container before the player is made, since
    // MakePlayer does not pass them in. One button serves both the remote and the local lists, so
    // a "button" entry does not say which back end was used; the "remote" and "local" entries do.
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        spheresView = VideoSpheresBuilder::Build(nullptr);
        spheresView->gameObject()->SetActive(true);
        spheres = spheresView->Presenter();
        Container::RegisterInstance<VideoSpheres>(spheres);
        view.remote = {&button};
        view.local = {&button};
        player = MakePlayer(nullptr);
        recorder = std::make_unique<testing::BusRecorder>(story);
    }
    // The configuration, the advert fail count and the application state are static and outlive
    // the fixture, so they are reset here or one test's settings would reach the next. The
    // recorder and the player go before the engine is torn down.
    void TearDown() override {
        FireBaseConfiguration::ResetForTests();
        MoPubNativeAdLoader::SetFailCountForTests(0);
        AppState::ResetForTests();
        recorder.reset();
        player.reset();
        EngineTest::TearDown();
    }
    // Makes a player over the fixture's shared view, back ends and providers. When the result is
    // assigned to the player field, the new player has already run Init by the time the old one is
    // released. A null advert means that there is no card to show.
    std::shared_ptr<VideoPlayer> MakePlayer(std::shared_ptr<IMoPubNativeAdPresentation> advert) {
        auto made = std::make_shared<VideoPlayer>(view, VideoPlayer::BackEnds{remote, remoteProvider, local, localProvider},
                                                  std::move(advert));
        made->Init();
        return made;
    }
    // Opens the item and forgets what happened up to the request.
    void Open(const std::shared_ptr<VideoItemDescription>& item) {
        player->OpenVideo(item);
        story.clear();
    }
    // Puts the fake at a time and length in milliseconds and runs one playback update, so one call
    // stands for one frame. The fake's playing flag stays true afterwards.
    void PlayAt(testing::FakeBackEnd& backEnd, std::int64_t time, std::int64_t length) {
        backEnd.playing = true;
        backEnd.time = time;
        backEnd.length = length;
        player->Playback()->Update();
    }

    // Declared first because the fakes below are constructed with it. Members are built in
    // declaration order and destroyed in reverse, so the story outlives everything that writes to
    // it.
    Story story;
    std::shared_ptr<testing::FakeBackEnd> remote = std::make_shared<testing::FakeBackEnd>(story, "remote");
    std::shared_ptr<testing::FakeBackEnd> local = std::make_shared<testing::FakeBackEnd>(story, "local");
    std::shared_ptr<testing::FakeProvider> remoteProvider = std::make_shared<testing::FakeProvider>();
    std::shared_ptr<testing::FakeProvider> localProvider = std::make_shared<testing::FakeProvider>();
    testing::FakeButton button{story, "button"};
    testing::FakeView view;
    VideoSpheresComponent* spheresView = nullptr;
    std::shared_ptr<VideoSpheres> spheres;
    std::shared_ptr<VideoPlayer> player;
    std::unique_ptr<testing::BusRecorder> recorder;
};

// Follows one start from the open to the resume. The back end is shown and the button told before
// any stream is known; the outcome then hides the status, sets the stream, tells the button and
// resumes, in that order.
TEST_F(VideoPlayerTest, AnOpenShowsTheBackEndAsksForStreamsAndStartsTheFirstInOrder) {
    auto item = Remote("youtube");
    player->OpenVideo(item);
    EXPECT_EQ(story, (Story{"remote shown", "button before request", "status "}));
    EXPECT_TRUE(player->FetchingStreams());
    EXPECT_TRUE(player->JustOpened());
    ASSERT_EQ(remoteProvider->items.size(), 1u);
    EXPECT_EQ(remoteProvider->items[0], item);
    story.clear();

    // Two streams are offered and the first is taken although the second is larger: the player
    // keeps the order it is given and does not choose by size.
    remoteProvider->requests[0].Resolve(Result({Stream(640, 360), Stream(1280, 720)}));
    EXPECT_EQ(story, (Story{"status hidden", "remote stream 640x360 keep", "button started", "remote resume"}));
    EXPECT_FALSE(player->FetchingStreams());
    EXPECT_EQ(spheres->EyeState(), EyeState(true, SphericalType::ST180, StereoVideoType::HorizontalStereo));
    EXPECT_EQ(spheres->Dimensions().x, 320.0f);  // side by side: each eye half the width
    ASSERT_TRUE(player->Session());
    EXPECT_EQ(player->Session()->CurrentVideoStreamIndex(), 0u);
    EXPECT_EQ(player->Session()->CurrentDescription(), item);
    EXPECT_EQ(player->DeferredVideoItemDescription(), nullptr);

    story.clear();
    player->OpenVideo(Remote("vimeo"));  // one is open: no effect
    EXPECT_TRUE(story.empty());
    EXPECT_EQ(remoteProvider->requests.size(), 1u);
}

// The limit is strict. At 9500 of 10000 there are 500 ms left and the video goes on; at 9501 there
// are 499 left and it ends. The end also raises a last position of 10000/10000, so listeners see
// the full length.
TEST_F(VideoPlayerTest, ARemoteVideoEndsOnceJustInsideTheLastHalfSecondAndCloses) {
    Open(Remote("youtube"));
    remoteProvider->requests[0].Resolve(Result({Stream(640, 360)}));
    player->Playback()->AddOnPositionChanged(
        [&](std::int64_t t, std::int64_t l) { story.push_back("position " + std::to_string(t) + "/" + std::to_string(l)); });
    // Added after the start, so it runs behind the player's own end handling, which has closed the
    // video by then. It shows that the close does not cut short the raise in progress.
    player->Playback()->AddOnVideoEnded([&] { story.push_back("late handler"); });
    story.clear();

    PlayAt(*remote, 9500, 10000);
    EXPECT_EQ(story, (Story{"position 9500/10000"}));
    story.clear();
    PlayAt(*remote, 9501, 10000);
    // Closing clears the events, yet every handler of this raise runs.
    EXPECT_EQ(story, (Story{"position 9501/10000", "stopwatch false", "position 10000/10000", "recommendation",
                            "remote hidden", "button ended", "late handler"}));
    EXPECT_FALSE(player->IsOpen());
    story.clear();
    // The fake still reports playing inside the last half second, but the closed video has no
    // handlers left to raise.
    PlayAt(*remote, 9600, 10000);
    EXPECT_TRUE(story.empty());
}

TEST_F(VideoPlayerTest, LengthZeroNeverEndsAndPromotionalAndLocalItemsEndOnceAndStayOpen) {
    Open(Remote("youtube"));
    remoteProvider->requests[0].Resolve(Result({Stream(640, 360)}));
    int ended = 0;
    player->Playback()->AddOnVideoEnded([&] { ++ended; });
    // With length 0 the time left comes out negative, for example 0 - 9900, which a bare "less
    // than 500" check would take for the end. An unknown length must not end the video.
    for (int i = 0; i < 5; ++i) PlayAt(*remote, 9900 + i, 0);
    EXPECT_EQ(ended, 0);
    // An open player ignores a further open, so each item has to be closed before the next one.
    player->CloseVideo();

    struct Case {
        const char* name;
        std::shared_ptr<VideoItemDescription> item;
        testing::FakeBackEnd* backEnd;
        testing::FakeProvider* provider;
        // Whether the end is expected to put "stopwatch false" on the bus: yes for a promotional
        // remote item, no for a local file.
        bool stopWatch;
    } cases[] = {
        {"promotional", Remote("youtube", true), remote.get(), remoteProvider.get(), true},
        {"local", Local(), local.get(), localProvider.get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.item);
        // The providers keep the requests of earlier opens, so the current one is the last in the
        // list.
        c.provider->requests.back().Resolve(Result({Stream(640, 360)}));
        int endings = 0;
        // Added anew for each open, because closing clears the playback events.
        player->Playback()->AddOnVideoEnded([&] { ++endings; });
        story.clear();
        // Thirty updates from 9600 to 9629 all lie within the last 500 ms, yet they must count as
        // one ending. Without the latch each update would raise the end again, as these items stay
        // open.
        for (int i = 0; i < 30; ++i) PlayAt(*c.backEnd, 9600 + i, 10000);
        EXPECT_EQ(endings, 1);
        EXPECT_EQ(std::count(story.begin(), story.end(), "stopwatch false"), c.stopWatch ? 1 : 0);
        EXPECT_EQ(std::count(story.begin(), story.end(), "recommendation"), 0);
        EXPECT_TRUE(player->IsOpen());
        PlayAt(*c.backEnd, 2000, 10000);  // a seek back opens the latch
        PlayAt(*c.backEnd, 9700, 10000);
        EXPECT_EQ(endings, 2);
        player->CloseVideo();
        c.backEnd->playing = false;
    }
}

// The exception's message is shown after a fixed prefix, and a cancellation is reported like
// another failure. No "status hidden" follows, so the text stays on screen, with the video open
// but without a session.
TEST_F(VideoPlayerTest, AFailedRequestShowsTheErrorEndsFetchingAndLeavesTheVideoOpen) {
    Open(Remote("youtube"));
    remoteProvider->requests[0].Reject(engine::OperationCanceledException("cant request video"));
    EXPECT_EQ(story, (Story{"status Error occured when showing ads and fetching streams: cant request video"}));
    EXPECT_FALSE(player->FetchingStreams());
    EXPECT_TRUE(player->IsOpen());
    EXPECT_EQ(player->Session(), nullptr);
}

// Requests are numbered by open: 0 for the first, 1 for the second, 2 for the third. An outcome
// must be matched to the open that asked for it; checking that some video is open is not enough,
// because after a reopen one is.
TEST_F(VideoPlayerTest, AnOutcomeOfAClosedOpenDoesNothingEvenAfterANewOpen) {
    auto first = Remote("youtube");
    auto second = Remote("vimeo");
    Open(first);
    player->CloseVideo();
    player->OpenVideo(second);
    story.clear();
    // The late result has another size than the right one, so if it were played the story would
    // show 1280x720.
    remoteProvider->requests[0].Resolve(Result({Stream(1280, 720)}));
    EXPECT_TRUE(story.empty());
    EXPECT_TRUE(player->FetchingStreams());  // the second open's request still runs
    remoteProvider->requests[1].Resolve(Result({Stream(640, 360)}));
    EXPECT_EQ(story, (Story{"status hidden", "remote stream 640x360 keep", "button started", "remote resume"}));
    EXPECT_EQ(player->Session()->CurrentDescription(), second);

    // Closed with no open after it: the outcome ends fetching and plays nothing.
    player->CloseVideo();
    Open(first);
    player->CloseVideo();
    story.clear();
    remoteProvider->requests[2].Resolve(Result({Stream(640, 360)}));
    EXPECT_TRUE(story.empty());
    EXPECT_FALSE(player->FetchingStreams());
}

// All three results are made with the hls flag false, so the true expected for "youku" comes from
// the item's type.
TEST_F(VideoPlayerTest, TheSessionKnowsHlsReportsAFixedSnapshotAndSwitchesKeepingThePosition) {
    struct Case {
        std::shared_ptr<VideoItemDescription> item;
        bool hls;
    } cases[] = {{Remote("youku"), true}, {Remote("youtube"), false}, {Local(), false}};
    for (const Case& c : cases) {
        Open(c.item);
        auto& provider = c.item->videoWatchType() == VideoWatchType::Local ? *localProvider : *remoteProvider;
        provider.requests.back().Resolve(Result({Stream(640, 360), Stream(1280, 720)}));
        EXPECT_EQ(player->Session()->IsHls(), c.hls);
        player->CloseVideo();
    }
    remote->time = 1234;
    remote->length = 5000;
    story.clear();
    Open(Remote("youku"));
    remoteProvider->requests.back().Resolve(Result({Stream(640, 360), Stream(1280, 720)}));
    std::shared_ptr<IVideoPlayerSession> session = player->Session();
    // Position and duration are read from the back end, here 1234 and 5000 as set on the fake. The
    // stereo mode is reported as Mono although the result was side by side.
    const PlayingInfo info = session->CurrentPlayingInfo();
    EXPECT_EQ(info.Position, 1234);
    EXPECT_EQ(info.Duration, 5000);
    EXPECT_TRUE(info.IsPlaying);
    EXPECT_EQ(info.StereoMode, StereoVideoType::Mono);
    EXPECT_TRUE(info.IsPanoramic);
    story.clear();
    // A switch sets the new stream on the back end and nothing more: the button is not told of a
    // second start, and no separate resume is sent.
    session->SetCurrentVideoStreamIndex(1);
    EXPECT_EQ(story, (Story{"remote stream 1280x720 hls keep"}));
    EXPECT_EQ(session->CurrentVideoStream().Width(), 1280);
    // Two streams give the indexes 0 and 1. Index 2 throws and leaves the current index at 1.
    EXPECT_THROW(session->SetCurrentVideoStreamIndex(2), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(session->CurrentVideoStreamIndex(), 1u);
}

// With an empty list there is no first stream to set, so the story has no "remote stream" entry.
// The rest of the start still runs and the session remains, with an empty stream list.
TEST_F(VideoPlayerTest, ASessionWhoseStreamCannotStartIsLoggedAndStaysInPlace) {
    Open(Remote("youtube"));
    remoteProvider->requests[0].Resolve(Result({}));
    ASSERT_TRUE(player->Session());
    EXPECT_TRUE(player->Session()->VideoStreams().empty());
    EXPECT_EQ(story, (Story{"status hidden", "button started", "remote resume"}));
}

// No video is opened here: the back ends' events are connected once the player has been
// initialised. The ready notice comes from the remote back end and the texture from the local one,
// so both are seen to be wired.
TEST_F(VideoPlayerTest, TheBackEndsReadyNoticeShowsTheSpheresAndTheirTexturesGoOnBothEyes) {
    spheres->SetActive(false);
    remote->ready.Invoke();
    EXPECT_TRUE(spheresView->LeftEye()->gameObject()->activeSelf());
    auto texture = engine::Texture2D::Create(2, 2);
    local->texture.Invoke(texture);
    EXPECT_EQ(spheresView->LeftEye()->RenderTexture(), texture);
    EXPECT_EQ(spheresView->RightEye()->RenderTexture(), texture);
}

// The advert before a video, over a card whose outcome the test gives.
class VideoPlayerAdvertTest : public VideoPlayerTest {
protected:
    // The base has already made a player without an advert; it is replaced here by one with the
    // card. The money flag must be on, or the advert would be skipped. The base TearDown resets
    // the flag.
    void SetUp() override {
        VideoPlayerTest::SetUp();
        FireBaseConfiguration::OnFirebaseEvent(FirebaseEvent("money_enabled", "true"));
        advert = std::make_shared<testing::FakeAdvert>();
        player = MakePlayer(advert);
    }
    // Looks at the story since it was last cleared, so it answers for the current open when that
    // was made through Open.
    bool Started() const { return std::find(story.begin(), story.end(), "remote resume") != story.end(); }

    std::shared_ptr<testing::FakeAdvert> advert;
};

// Each case turns off one condition, and the lines at the end of the loop restore them all, so
// that the cases do not add up. In a skipped case the streams alone are enough to start.
TEST_F(VideoPlayerAdvertTest, MoneyOffFailuresOfflineAndNoCardSkipTheAdvertAndAnyEndOfItCountsAsShown) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } skips[] = {
        {"money off", [] { FireBaseConfiguration::ResetForTests(); }},
        {"three failed loads", [] { MoPubNativeAdLoader::SetFailCountForTests(3); }},
        {"offline", [] { AppState::SetWorkOffline(true); }},
        {"no card", [this] { player = MakePlayer(nullptr); }},
    };
    for (const Case& c : skips) {
        SCOPED_TRACE(c.name);
        c.arrange();
        Open(Remote("youtube"));
        remoteProvider->requests.back().Resolve(Result({Stream(640, 360)}));
        EXPECT_TRUE(Started());
        EXPECT_TRUE(advert->shows.empty());
        player->CloseVideo();
        FireBaseConfiguration::OnFirebaseEvent(FirebaseEvent("money_enabled", "true"));
        MoPubNativeAdLoader::SetFailCountForTests(2);  // two are not enough to skip
        AppState::SetWorkOffline(false);
        player = MakePlayer(advert);
    }

    // A failed advert does not keep the video from starting.
    Open(Remote("youtube"));
    // The streams are there but the advert has no outcome yet, so the start waits for it. A start
    // needs both, and a rejected show counts as an outcome.
    remoteProvider->requests.back().Resolve(Result({Stream(640, 360)}));
    EXPECT_FALSE(Started());
    ASSERT_EQ(advert->shows.size(), 1u);
    advert->shows[0].Reject(engine::Exception("No ads available"));
    EXPECT_TRUE(Started());
}

// An advert that took the user to its page ends the fetching without a start. The streams and
// their item are held until ResumeDeferredPlay, which uses them up.
TEST_F(VideoPlayerAdvertTest, AFollowedAdvertKeepsTheStreamsUntilTheNextShowAndPlaysThemOnce) {
    auto item = Remote("youtube");
    Open(item);
    player->ResetJustOpenedFlag();  // the window's first show
    remoteProvider->requests[0].Resolve(Result({Stream(640, 360)}));
    advert->shows[0].Resolve(MoPubAdState::TransitionedToAd);
    EXPECT_FALSE(Started());
    EXPECT_FALSE(player->FetchingStreams());
    ASSERT_TRUE(player->HavingDeferredStreamResult());
    EXPECT_EQ(player->DeferredVideoItemDescription(), item);

    story.clear();
    player->ResumeDeferredPlay();  // back from the browser
    Frames(2);
    EXPECT_EQ(std::count(story.begin(), story.end(), "remote resume"), 1);
    EXPECT_FALSE(player->HavingDeferredStreamResult());
    // Two further frames would reveal a second start from the same deferred streams.
    Frames(2);
    EXPECT_EQ(std::count(story.begin(), story.end(), "remote resume"), 1);

    // The end handlers of the open are in place once: one recommendation, one close.
    PlayAt(*remote, 9900, 10000);
    EXPECT_EQ(std::count(story.begin(), story.end(), "recommendation"), 1);
    EXPECT_EQ(std::count(story.begin(), story.end(), "button ended"), 1);
}

// The advert is handed a callback that tells whether its show is still wanted. It turns true on
// back, even before the video is closed.
TEST_F(VideoPlayerAdvertTest, BackDuringTheAdvertPlaysNothingAndAReopenPlaysOnlyTheSecond) {
    Open(Remote("youtube"));
    ASSERT_EQ(advert->cancels.size(), 1u);
    EXPECT_FALSE(advert->cancels[0]());
    player->OnBack();
    EXPECT_TRUE(advert->cancels[0]());
    player->CloseVideo();
    // A rejected show counts as shown, so with the streams below both conditions of a start are
    // met. The closed open is what keeps the video from playing.
    advert->shows[0].Reject(engine::Exception("Cancelled"));
    remoteProvider->requests[0].Resolve(Result({Stream(640, 360)}));
    EXPECT_FALSE(Started());
    EXPECT_FALSE(player->FetchingStreams());
    EXPECT_FALSE(player->HavingDeferredStreamResult());

    // Closed and opened again before the first outcome: only the second plays.
    auto second = Remote("vimeo");
    Open(Remote("youtube"));
    player->CloseVideo();
    Open(second);
    EXPECT_TRUE(advert->cancels[1]());  // the closed open's card is no longer wanted
    EXPECT_FALSE(advert->cancels[2]());
    // Both outcomes of the closed open arrive first and must not start anything. The advert's
    // shows, its callbacks and the requests share one numbering here: 1 is the closed open, 2 the
    // current one.
    advert->shows[1].Resolve(MoPubAdState::AdShown);
    remoteProvider->requests[1].Resolve(Result({Stream(1280, 720)}));
    EXPECT_FALSE(Started());
    advert->shows[2].Resolve(MoPubAdState::AdShown);
    remoteProvider->requests[2].Resolve(Result({Stream(640, 360)}));
    EXPECT_EQ(story, (Story{"status hidden", "remote stream 640x360 keep", "button started", "remote resume"}));
    EXPECT_EQ(player->Session()->CurrentDescription(), second);
}

}  // namespace
}  // namespace corvalin
