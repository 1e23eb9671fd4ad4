// The player panel's buttons as the player tells them about a video: over a real playback and
// session on a fake back end, and the real projection presenter on fake eyes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/store/StoredSettings.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "media/player/BookmarksButtonComponent.h"
#include "media/player/CommentsButtonComponent.h"
#include "media/player/HudButtonComponent.h"
#include "media/player/IVideoPlayer.h"
#include "media/player/PlaybackButtonsComponent.h"
#include "media/player/PromoButtonComponent.h"
#include "media/player/QualityWindow.h"
#include "media/player/ReactionsButtonComponent.h"
#include "media/player/VideoPlayback.h"
#include "media/player/VideoPlayerComponent.h"
#include "media/player/VideoPlayerSession.h"
#include "media/player/VideoSpheres.h"
#include "media/player/ZoomButtonsComponent.h"
#include "proto/AndroidMessages.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/media/player/PlayerFakes.h"
#include "tests/media/player/SpheresFakes.h"
#include "tests/support/EngineFixture.h"
#include "ui/navigation/Navigation.h"
#include "ui/navigation/OvloAskWindow.h"
#include "ui/scenes/BottomButtonsBuilder.h"

namespace corvalin {
namespace {

using engine::GameObject;

// Checks the player panel's buttons by calling them as a player would: OnBeforeRequestStream, then
// OnVideoStarted with a player that holds playback, session and spheres, and OnVideoEnded at the
// close. The fixture supplies that player on a fake back end, which writes its calls into a shared
// story, so a click can be followed down to the command it causes. Start must run before
// OnVideoStarted, because it puts the session for the chosen item into the player. The quality
// window tests reuse the same session and watch which stream it switches to.
class FakeCommentsPanel : public IAppCommentsPanel {
public:
    void Show(IVideoPlayer&) override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
    void ShowLoadComments() override { calls.push_back("loading"); }
    std::vector<std::string> calls;
};


// Play, pause, seek and stream changes land in story; zoom and HUD changes land in the two fake
// eyes. Tests clear the story before the steps they want to check, so that calls made at start do
// not count.
class PanelButtonsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // The settings store is static and outlives a fixture, so it is closed on both sides of a
        // test to keep one test's values out of the next.
        engine::StoredSettings::Close();
        // The name becomes the prefix of this back end's lines in the story, as in "back end
        // pause".
        backEnd = std::make_shared<testing::FakeBackEnd>(story, "back end");
        // Playback and back end are shared with the player, so a test can change the fake's time
        // or length and see the buttons react.
        player.playback = std::make_shared<VideoPlayback>(backEnd, nullptr, [] {});
        player.spheres = std::make_shared<VideoSpheres>(&cinema, &left, &right);
        root = GameObject::Create("Panel");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Closed after the engine teardown, so the store is still as the test left it while the
        // scene is taken down.
        engine::StoredSettings::Close();
    }
    // Builds a new session on the same playback, starting at stream index 0. The streams move into
    // a shared constant list, so the caller's vector is used up.
    void Start(std::shared_ptr<VideoItemDescription> item, std::vector<VideoStream> streams) {
        player.session = std::make_shared<VideoPlayerSession>(
            player.playback, std::move(item), std::make_shared<const std::vector<VideoStream>>(std::move(streams)), 0);
    }
    // The duration is in milliseconds: 61000 is shown as 01:01.
    static std::shared_ptr<LocalVideoItemDescription> Local(const std::string& title, std::int64_t duration) {
        LocalVideoFileData data;
        data.set_path("/sdcard/Movies/" + title + ".mp4");
        auto item = std::make_shared<LocalVideoItemDescription>(data);
        item->title = title;
        item->duration = duration;
        return item;
    }
    // The counts default to 0, so a test names just the number it looks at.
    static std::shared_ptr<RemoteVideoItemDescription> Online(int comments = 0, int reactions = 0) {
        auto item = std::make_shared<RemoteVideoItemDescription>();
        item->type = "vimeo";
        item->id = "clip";
        item->commentCount = comments;
        item->reactionCount = reactions;
        return item;
    }
    // The button is made under the panel root and may start hidden, which lets a test see that the
    // component itself shows it.
    VRButton* Button(const char* name, bool active = true) {
        GameObject* object = GameObject::Create(name, root->transform());
        object->SetActive(active);
        return object->AddComponent<VRButton>();
    }
    engine::ui::Text* Label(const char* name) {
        return GameObject::Create<engine::RectTransform>(name, root->transform())->AddComponent<engine::ui::Text>();
    }
    // The bar gets a width of 1 so that a share of the scroll range has a real length to map to;
    // the handle is a child of the bar it moves along.
    VRProgressBar* Bar(const char* name) {
        GameObject* bar = GameObject::Create<engine::RectTransform>(name, root->transform());
        static_cast<engine::RectTransform*>(bar->transform())->SetSizeDelta({1, 0.1f});
        GameObject* handle = GameObject::Create<engine::RectTransform>("Handle", bar->transform());
        return bar->AddComponent<VRProgressBar>(static_cast<engine::RectTransform*>(bar->transform()),
                                                static_cast<engine::RectTransform*>(handle->transform()));
    }
    // Fires the event directly, so no pointer, ray or frame is needed, and a button can be clicked
    // even while its object is inactive.
    static void Click(VRButton* button) { button->OnButtonClick.Invoke(); }
    static bool Shown(engine::Component* component) { return component->gameObject()->activeSelf(); }

    android_side::Device device;
    testing::Story story;
    // Kept beside the player so that tests can set its length, time and playing flag directly.
    std::shared_ptr<testing::FakeBackEnd> backEnd;
    testing::FakeCinema cinema;
    testing::FakeEye left, right;
    testing::FakeVideoPlayer player;
    GameObject* root = nullptr;
};

TEST_F(PanelButtonsTest, PlaybackControlsBindToTheStartedVideo) {
    PlaybackButtonsComponent::SceneValues v;
    // Starts with Pause showing and Play hidden, the pair as it stands while a video runs; each
    // click below swaps the two.
    v.playButton = Button("Play", false);
    v.pauseButton = Button("Pause");
    v.seekBar = Bar("Seek");
    v.durationText = Label("Duration");
    v.currentTimeText = Label("Time");
    v.titleText = Label("Title");
    auto* buttons = root->AddComponent<PlaybackButtonsComponent>(v);
    v.titleText->SetText("old");
    // Wipes what the previous video left behind before the new one is known: title, time and bar
    // position.
    buttons->OnBeforeRequestStream();
    EXPECT_EQ(v.titleText->text(), "");
    EXPECT_EQ(v.currentTimeText->text(), "00:00");
    EXPECT_EQ(v.seekBar->Value(), 0.0f);

    Start(Local("trip", 61000), {VideoStream("/sdcard/Movies/trip.mp4", 640, 360, "", "")});
    buttons->OnVideoStarted(player);
    EXPECT_EQ(v.titleText->text(), "trip");
    EXPECT_EQ(v.durationText->text(), "01:01");
    // The length is set on the back end after the start, so the seek below depends on the
    // playback's length at the time of the drag.
    backEnd->length = 61000;
    story.clear();
    // The bar reports a share of the length: 0.5 of 61000 ms is the seek to 30500 in the story
    // below.
    v.seekBar->OnScrollEvent.Invoke(0.5f);
    Click(v.pauseButton);
    EXPECT_TRUE(Shown(v.playButton));
    EXPECT_FALSE(Shown(v.pauseButton));
    Click(v.playButton);
    EXPECT_TRUE(Shown(v.pauseButton));
    EXPECT_EQ(story, (testing::Story{"back end seek 30500", "back end pause", "back end resume"}));

    // A quarter of the length: 15250 / 61000 = 0.25 on the bar, and 15.25 s is cut down to 00:15
    // in the text.
    backEnd->time = 15250;
    // Set by hand because the story so far ended with a resume that the test does not rely on to
    // move the fake.
    backEnd->playing = true;
    player.playback->Update();  // raises the position
    EXPECT_EQ(v.currentTimeText->text(), "00:15");
    EXPECT_FLOAT_EQ(v.seekBar->Value(), 0.25f);
    story.clear();
    // The application going to the background pauses the back end without a click on Pause.
    buttons->OnApplicationPause(true);
    EXPECT_EQ(story, (testing::Story{"back end pause"}));
}

TEST_F(PanelButtonsTest, ALocalVideoHidesTheOnlineControlsWhileZoomAndHudWork) {
    GameObject* commentsControl = GameObject::Create("CommentsControl", root->transform());
    // Declared outside the scene because the component gets a bare pointer to it; it has to last
    // until the last call on the component.
    FakeCommentsPanel strip;
    CommentsButtonComponent::SceneValues c;
    c.commentsButton = Button("Comments");
    c.countText = Label("CommentCount");
    c.commentsControl = commentsControl;
    c.commentsPanel = &strip;
    auto* comments = root->AddComponent<CommentsButtonComponent>(c);
    ReactionsButtonComponent::SceneValues r;
    r.upVoteButton = Button("Up");
    r.downVoteButton = Button("Down");
    r.voteControl = GameObject::Create("VoteControl", root->transform());
    r.emojiPanel = GameObject::Create("Emoji", root->transform());
    r.reactionCountText = Label("ReactionCount");
    auto* reactions = root->AddComponent<ReactionsButtonComponent>(r);
    VRButton* bookmark = Button("Bookmark");
    auto* bookmarks = root->AddComponent<BookmarksButtonComponent>(bookmark, nullptr, FocusableButtonSprites{});
    VRButton* zoomIn = Button("ZoomIn");
    VRButton* zoomOut = Button("ZoomOut");
    auto* zoom = root->AddComponent<ZoomButtonsComponent>(zoomIn, zoomOut);
    VRButton* hudButton = Button("Hud");
    auto* hud = root->AddComponent<HudButtonComponent>(hudButton);

    Start(Local("trip", 4000), {VideoStream("/sdcard/Movies/trip.mp4", 640, 360, "", "")});
    // The five components share one interface, so they can be taken through the same two calls in
    // the order a new video brings them.
    for (IVideoPlayerButton* button : std::vector<IVideoPlayerButton*>{comments, reactions, bookmarks, zoom, hud}) {
        button->OnBeforeRequestStream();
        button->OnVideoStarted(player);
    }
    EXPECT_FALSE(commentsControl->activeSelf());
    EXPECT_FALSE(r.voteControl->activeSelf());
    EXPECT_FALSE(r.emojiPanel->activeSelf());
    EXPECT_FALSE(bookmark->gameObject()->activeSelf());
    EXPECT_EQ(c.countText->text(), "");
    EXPECT_EQ(r.reactionCountText->text(), "");
    Click(zoomIn);
    // A zoom step is 0.125. One step in gives 1.125, and two steps out from there give 0.875;
    // checking one eye now and the other later shows that both follow.
    EXPECT_FLOAT_EQ(left.zoom, 1.125f);
    Click(zoomOut);
    Click(zoomOut);
    EXPECT_FLOAT_EQ(right.zoom, 0.875f);
    Click(hudButton);
    EXPECT_TRUE(left.hud);
    // Ending the video removes the listener. Were it still bound, the second click would toggle
    // the HUD back off.
    hud->OnVideoEnded();
    Click(hudButton);
    EXPECT_TRUE(left.hud);  // unbound
}

TEST_F(PanelButtonsTest, TheCommentsSwitchCarriesOverToTheNextVideoAndAcrossARestart) {
    const std::string folder = ::testing::TempDir() + "comments-switch";
    // The store needs a real file here, since the test closes and reopens it to stand for a
    // restart.
    engine::StoredSettings::Open(folder + ".db", folder + ".key");
    FakeCommentsPanel strip;
    CommentsButtonComponent::SceneValues c;
    c.commentsButton = Button("Comments");
    c.countText = Label("CommentCount");
    c.commentsControl = GameObject::Create("CommentsControl", root->transform());
    c.commentsPanel = &strip;
    auto* comments = root->AddComponent<CommentsButtonComponent>(c);
    // The file may remain from an earlier run with the switch on, so the test starts from a known
    // off state.
    engine::StoredSettings::SetInt(CommentsButtonComponent::STATE_KEY, 0);

    Start(Online(7), {VideoStream("a", 640, 360, "360p", "")});
    comments->OnBeforeRequestStream();
    comments->OnVideoStarted(player);
    EXPECT_EQ(c.countText->text(), "7");
    EXPECT_TRUE(c.commentsControl->activeSelf());
    Click(c.commentsButton);
    // The choice is stored at the click, not at the end of the video, and 1 means on.
    EXPECT_EQ(engine::StoredSettings::GetInt(CommentsButtonComponent::STATE_KEY), 1);
    comments->OnVideoEnded();
    EXPECT_FALSE(c.commentsControl->activeSelf());

    strip.calls.clear();
    comments->OnBeforeRequestStream();
    comments->OnVideoStarted(player);
    // Preparing hides the strip left from before; the start then finds the switch on, shows the
    // strip and puts it into its loading state, without a click.
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"hide", "show", "loading"}));
    comments->OnVideoEnded();

    engine::StoredSettings::Close();  // a restart: the store comes back from its file
    engine::StoredSettings::Open(folder + ".db", folder + ".key");
    strip.calls.clear();
    // Started without OnBeforeRequestStream this time, which is why the list below has no leading
    // hide. The component itself is the same one, so the reopened store has to supply the 1.
    comments->OnVideoStarted(player);
    EXPECT_EQ(strip.calls, (std::vector<std::string>{"show", "loading"}));
    Click(c.commentsButton);
    // Switching off hides the strip at once and stores 0, so the next video would start without
    // it.
    EXPECT_EQ(strip.calls.back(), "hide");
    EXPECT_EQ(engine::StoredSettings::GetInt(CommentsButtonComponent::STATE_KEY), 0);
}

TEST_F(PanelButtonsTest, TheEmojiPanelOpensFromTheUpVoteAndAChoiceShowsItsPicture) {
    auto sprites = std::make_shared<ReactionSprites>();
    // The one picture the test chooses; the final check compares pointers, so the button must show
    // this very sprite.
    sprites->LoveSprite = PlaceholderSprite("love", 1);
    ReactionsButtonComponent::SceneValues r;
    r.upVoteButton = Button("Up");
    // The image sits on the button's own object, because the chosen reaction replaces the picture
    // of the up-vote button.
    r.upVoteImage = r.upVoteButton->gameObject()->AddComponent<engine::ui::Image>();
    r.downVoteButton = Button("Down");
    r.voteControl = GameObject::Create("VoteControl", root->transform());
    // Hidden at first, so that the checks below prove the start shows the vote controls and the
    // click opens the emoji panel.
    r.voteControl->SetActive(false);
    r.emojiPanel = GameObject::Create("Emoji", root->transform());
    r.emojiPanel->SetActive(false);
    r.reactionCountText = Label("ReactionCount");
    r.reactionSprites = sprites;
    auto* reactions = root->AddComponent<ReactionsButtonComponent>(r);
    // No comments and 12 reactions, so a count taken from the wrong field would show 0.
    Start(Online(0, 12), {VideoStream("a", 640, 360, "360p", "")});
    reactions->OnVideoStarted(player);
    EXPECT_EQ(r.reactionCountText->text(), "12");
    EXPECT_TRUE(r.voteControl->activeSelf());
    Click(r.upVoteButton);
    EXPECT_TRUE(r.emojiPanel->activeSelf());
    // Called directly in place of a click on an emoji. It does two things: closes the panel and
    // puts the matching sprite on the up-vote button.
    reactions->SetReaction("love");
    EXPECT_FALSE(r.emojiPanel->activeSelf());
    EXPECT_EQ(r.upVoteImage->sprite(), sprites->LoveSprite);
    reactions->OnVideoEnded();
    EXPECT_FALSE(r.voteControl->activeSelf());
    // The listener has to go with the video; otherwise the next start would add a second one and a
    // click would be handled twice.
    EXPECT_EQ(r.upVoteButton->OnButtonClick.listenerCount(), 0u);
}

TEST_F(PanelButtonsTest, ThePromotionButtonShowsOnlyOnPromotionalOnlineVideos) {
    VRButton* promo = Button("Promo", false);
    // Neither of the two null arguments is needed here, because this test does not click the
    // button.
    auto* component = root->AddComponent<PromoButtonComponent>(promo, nullptr, nullptr);
    struct Case {
        std::shared_ptr<VideoItemDescription> item;
        bool shown;
    };
    auto promotional = Online();
    promotional->IsPromoVideo = true;
    auto localPromo = Local("promo", 4000);
    localPromo->IsPromoVideo = true;
    // The button needs both conditions: the flag without an online source fails in the third case,
    // and an online source without the flag fails in the second.
    for (const Case& c : {Case{promotional, true}, Case{Online(), false}, Case{localPromo, false}}) {
        Start(c.item, {VideoStream("a", 640, 360, "", "")});
        component->OnVideoStarted(player);
        EXPECT_EQ(Shown(promo), c.shown);
        component->OnVideoEnded();
        // Checked after every case, so the next one starts from a hidden button and cannot pass on
        // a leftover.
        EXPECT_FALSE(Shown(promo));
    }
}

TEST_F(PanelButtonsTest, AcceptingThePromotionLeavesVrThenSendsTheUserToInstallTheCompanionApp) {
    // Registered before the windows are built, so that code which asks the container for
    // navigation finds it.
    Container::RegisterInstance<Navigation>(std::make_shared<Navigation>());
    GameObject* windowObject = GameObject::Create("VideoPlayerWindow");
    windowObject->SetActive(false);
    GameObject* prompt = GameObject::Create("OvloAskWindow");
    prompt->SetActive(false);
    prompt->AddComponent<ModalView>(prompt, std::vector<engine::Ref<CanvasGroupDisabler>>{});
    VideoPlayerComponent::SceneValues values;
    // The prompt is handed to the player window, and the promotion button reaches it through that
    // window, not directly.
    values.ovloAskWindow = prompt->AddComponent<OvloAskWindow>();
    auto* window = windowObject->AddComponent<VideoPlayerComponent>(values);
    VRButton* promo = Button("Promo", false);
    auto* component = root->AddComponent<PromoButtonComponent>(promo, window, nullptr);
    auto item = Online();
    item->IsPromoVideo = true;
    Start(item, {VideoStream("a", 640, 360, "", "")});
    component->OnVideoStarted(player);
    Click(promo);
    EXPECT_TRUE(prompt->activeSelf());
    // The click just asks; nothing is downloaded until the user accepts.
    EXPECT_EQ(device.Applications().CompanionDownloads(), 0);
    values.ovloAskWindow->OnClickOk();
    // The fake device counts the requests, so 1 also shows that accepting sends a single one.
    EXPECT_EQ(device.Applications().CompanionDownloads(), 1);
    EXPECT_FALSE(prompt->activeSelf());
}

// Adds a quality window with four rows to the panel fixture. The labels and overlays are kept in
// row order, so index i names the same row in all three lists.
class QualityWindowTest : public PanelButtonsTest {
protected:
    void SetUp() override {
        PanelButtonsTest::SetUp();
        GameObject* object = GameObject::Create("QualityWindow");
        object->SetActive(false);
        object->AddComponent<ModalView>(object, std::vector<engine::Ref<CanvasGroupDisabler>>{});
        content = GameObject::Create("Content", object->transform());
        // The content has an active state of its own, apart from the window's, and starts hidden
        // as well.
        content->SetActive(false);
        std::vector<QualityButton*> buttons;
        for (int i = 0; i < 4; ++i) {
            GameObject* row = GameObject::Create("Row", content->transform());
            overlays.push_back(GameObject::Create("Overlay", row->transform()));
            labels.push_back(GameObject::Create<engine::RectTransform>("Label", row->transform())
                                 ->AddComponent<engine::ui::Text>());
            buttons.push_back(row->AddComponent<QualityButton>(labels.back(), overlays.back()));
        }
        // The local list has the same name as the member, so this-> is needed to reach the member.
        this->buttons = buttons;
        window = object->AddComponent<QualityWindow>(content, buttons, nullptr);
    }
    // Reads what the user would see: hidden rows are skipped, and a star marks the row whose
    // overlay is active, which is the current stream.
    std::vector<std::string> Offered() const {
        std::vector<std::string> offered;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->gameObject()->activeSelf()) {
                offered.push_back(labels[i]->text() + (overlays[i]->activeSelf() ? "*" : ""));
            }
        }
        return offered;
    }

    GameObject* content = nullptr;
    std::vector<QualityButton*> buttons;
    std::vector<engine::ui::Text*> labels;
    std::vector<GameObject*> overlays;
    QualityWindow* window = nullptr;
};

TEST_F(QualityWindowTest, FiveStreamsInFourButtonsOfferTheFourSmallestAndAPickSwitchesAndCloses) {
    Start(Online(), {VideoStream("144", 256, 144, "144p", ""), VideoStream("240", 426, 240, "240p", ""),
                     VideoStream("360", 640, 360, "360p", ""), VideoStream("720", 1280, 720, "720p", ""),
                     VideoStream("1080", 1920, 1080, "1080p", "")});
    // The window takes the session, not the streams, so a pick can be passed straight back to it.
    window->Open(player.session);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    // Five streams meet four rows: the 1080p one, the largest, is left out, and the star is on
    // index 0, where the session began.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"144p*", "240p", "360p", "720p"}));
    story.clear();
    Click(buttons[2]);
    // Row 2 leads to stream 2 because the streams were given in ascending size.
    EXPECT_EQ(player.session->CurrentVideoStreamIndex(), 2u);
    // The comparison covers the whole story, so a pick causes exactly one stream change and no
    // separate pause or seek.
    EXPECT_EQ(story, (testing::Story{"back end stream 640x360 keep"}));
    EXPECT_FALSE(window->gameObject()->activeSelf());
    window->Open(player.session);
    // Opening again reads the session afresh: the star has moved from 144p to 360p while the
    // offered rows are the same.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"144p", "240p", "360p*", "720p"}));
}

TEST_F(QualityWindowTest, ALocalVideoOffersItsOneStream) {
    Start(Local("trip", 4000), {VideoStream("/sdcard/Movies/trip.mp4", 640, 360, "", "")});
    window->Open(player.session);
    // One entry, which is the star: a single row is visible and it is marked as current.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"*"}));
    window->Close();
    EXPECT_FALSE(content->activeSelf());
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

}  // namespace
}  // namespace corvalin
