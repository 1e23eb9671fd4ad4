/*
 * Plays advert cards frame by frame and checks what the viewer sees, which bus events are posted
 * and what is reported to the loader. A test registers a loader, builds a presentation over the
 * fixture's card, calls Show and ticks. WaitForCard allows real time for the pictures, and
 * FramesUntil then counts frames alone, at 60 to the second. An undisturbed card shows its close
 * button after 300 frames and hides after 900 more. FakeLoader stands in where a test needs its
 * own adverts or a wait that does not end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/NativeAdEvents.h"
#include "devservices/AdvertService.h"
#include "devservices/DevServer.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "media/browser/BrowserComponent.h"
#include "social/ads/MoPubNativeAdLoader.h"
#include "social/ads/MoPubNativeAdPresentationBuilder.h"
#include "social/ads/NativeAdView.h"
#include "social/ads/NativeAdViewBuilder.h"
#include "tests/social/ads/AdvertTestSupport.h"
#include "tests/support/NetTestSupport.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/WindowRoot.h"

using namespace corvalin;
using namespace adverttest;
using AdPair = IMoPubNativeAdLoader::AdPair;

namespace {

// Counts the card's bus messages, in the order posted.
class AdEvents : public IEventHandler<NativeAdEvents::Loaded>,
                 public IEventHandler<NativeAdEvents::Shown>,
                 public IEventHandler<NativeAdEvents::Clicked> {
public:
    // Registers its own address with the bus, so an instance must stay where it was built; the
    // fixture constructs it in place inside an optional for that reason.
    AdEvents() {
        EventPipe::Register<NativeAdEvents::Loaded>(this);
        EventPipe::Register<NativeAdEvents::Shown>(this);
        EventPipe::Register<NativeAdEvents::Clicked>(this);
    }
    // Takes the address off the bus again, or later events would be delivered to a destroyed
    // object.
    ~AdEvents() override {
        EventPipe::Unregister<NativeAdEvents::Loaded>(this);
        EventPipe::Unregister<NativeAdEvents::Shown>(this);
        EventPipe::Unregister<NativeAdEvents::Clicked>(this);
    }
    void OnEvent(NativeAdEvents::Loaded) override { posted.push_back("Loaded"); }
    void OnEvent(NativeAdEvents::Shown) override { posted.push_back("Shown"); }
    void OnEvent(NativeAdEvents::Clicked) override { posted.push_back("Clicked"); }
    std::vector<std::string> posted;
};

// An advert source the test answers for: each AcquireAd takes the next scripted advert at once,
// or stays pending when none is left.
class FakeLoader : public IMoPubNativeAdLoader {
public:
    void WarmUp() override {}
    engine::Promise<AdPair> AcquireAd() override {
        // Keeps the promise in the list, so the test can settle a wait later by its position:
        // pending[0] belongs to the first acquire that found no advert.
        if (adverts.empty()) return pending.emplace_back();
        MoPubAdData data = adverts.front();
        adverts.erase(adverts.begin());
        // Already resolved, so the presentation gets its advert without waiting for a frame.
        return engine::Promise<AdPair>::Resolved({MoPubAdState::AdLoaded, data});
    }
    void OnClickAd(const MoPubAdData& data) override { reports.push_back("click " + data.title); }
    void OnImpressionAd(const MoPubAdData& data) override { reports.push_back("impression " + data.title); }
    void OnCloseAd(const MoPubAdData& data) override { reports.push_back("close " + data.title); }

    std::vector<MoPubAdData> adverts;
    std::vector<engine::Promise<AdPair>> pending;
    std::vector<std::string> reports;
};

struct Outcome {
    bool settled = false;
    std::optional<MoPubAdState> state;
    std::string error;
    // The frame in which the promise settled, for measuring waits exactly; -1 until then.
    int frame = -1;
};

class CardTest : public AdvertTest {
protected:
    // The navigation must be in the container before a click can open the browser window. The card
    // is built once here and shared by the presentations a test builds over it.
    void SetUp() override {
        AdvertTest::SetUp();
        server = &testsupport::SharedDevServer();
        device.Adverts().SetAdvertNetwork(server->advertsBaseUrl());
        navigation = std::make_shared<Navigation>();
        navigation->Init(BuildWindowRoot());
        Container::RegisterInstance<Navigation>(navigation);
        card = NativeAdViewBuilder::Build(engine::GameObject::Create("VideoPlayerWindow")->transform());
        events.emplace();
    }
    void TearDown() override {
        // Unregisters the event counter while the engine is still up.
        events.reset();
        AdvertTest::TearDown();
    }

    // Call this before Build: the builder is handed no loader there, so it has to find the
    // registered one.
    void UseLoader(std::shared_ptr<IMoPubNativeAdLoader> loader) { Container::RegisterInstance<IMoPubNativeAdLoader>(loader); }
    std::shared_ptr<MoPubNativeAdPresentation<NativeAdView>> Build(bool withCloseButton = true) {
        MoPubNativeAdPresentationBuilder builder;
        if (withCloseButton) builder.WithCloseButton(card.closeButton);
        return builder.BuildWithView(card.view);
    }
    // Starts an advert and records how and when its promise ends. The flag behind `cancelled` is
    // read again on later frames, so it must outlive the wait, not just this call.
    std::shared_ptr<Outcome> Show(IMoPubNativeAdPresentation& presentation, const bool* cancelled = nullptr) {
        auto outcome = std::make_shared<Outcome>();
        // Static because its address is passed on and read after Show has returned; a plain local
        // would be gone by then.
        static const bool never = false;
        presentation
            .ShowAd<const bool*>(cancelled ? cancelled : &never, [](const bool* const& flag) { return *flag; })
            .Then(
                [outcome](MoPubAdState state) {
                    outcome->settled = true;
                    outcome->state = state;
                    outcome->frame = engine::Time::frameCount();
                },
                [outcome](const std::exception_ptr& error) {
                    outcome->settled = true;
                    outcome->error = engine::Message(error);
                    outcome->frame = engine::Time::frameCount();
                });
        return outcome;
    }
    // Points at pictures the dev server really has, so a card from FakeLoader still loads them:
    // "summer-sale" gives images/summer-sale-main.png and images/summer-sale-icon.png.
    MoPubAdData NetworkAdvert(const std::string& name, const std::string& title) const {
        MoPubAdData data;
        data.title = title;
        data.text = "text of " + title;
        data.callToAction = "Open";
        data.mainImageUrl = server->advertsBaseUrl() + "images/" + name + "-main.png";
        data.iconImageUrl = server->advertsBaseUrl() + "images/" + name + "-icon.png";
        data.privacyInformationIconImageUrl = server->advertsBaseUrl() + "images/privacy.png";
        data.clickDestinationUrl = server->advertsBaseUrl() + "landing/" + name;
        return data;
    }
    bool CardShown() const { return card.view->gameObject()->activeSelf(); }
    bool CloseShown() const { return card.closeButton->gameObject()->activeSelf(); }
    // Frames until the card shows (its pictures have ended); the frame it showed in.
    int WaitForCard() {
        EXPECT_TRUE(TickUntil([&] { return CardShown(); }));
        // TickUntil tests again right after each frame and stops, so this is the very frame the
        // card appeared in, provided it was hidden at the call. The frame counts in the tests
        // start from it.
        return engine::Time::frameCount();
    }
    // Frames until `done`, without giving the network time (the card's timeline is frames only).
    template <typename Done>
    static int FramesUntil(Done done, int limit = 2000) {
        // Reaching the limit is not reported: the current frame number comes back either way, so
        // callers check the result. The default of 2000 frames, about 33 seconds, is longer than
        // the 1200 of a whole card.
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return engine::Time::frameCount();
    }

    devservices::DevServer* server = nullptr;
    std::shared_ptr<Navigation> navigation;
    NativeAdCard card;
    std::optional<AdEvents> events;
};

TEST_F(CardTest, AFullViewingShowsTheCloseButtonAfterFiveSecondsAndClosesFifteenLater) {
    auto loader = std::make_shared<MoPubNativeAdLoader>("unit-1", LogLevel::Debug);
    UseLoader(loader);
    auto presentation = Build();
    // Building the presentation hides the card; it shows only once an advert's pictures have
    // ended.
    EXPECT_FALSE(CardShown());
    auto outcome = Show(*presentation);
    const int shown = WaitForCard();
    EXPECT_EQ(card.view->TitleText()->text(), "Summer sale");
    EXPECT_EQ(card.view->CallToActionText()->text(), "Shop now");
    engine::ui::RawImage* main = card.view->MainImage();
    ASSERT_TRUE(main->texture());
    EXPECT_EQ(main->texture()->width(), devservices::AdvertService::MAIN_WIDTH);
    EXPECT_EQ(card.view->IconImage()->texture()->width(), devservices::AdvertService::ICON_SIZE);
    EXPECT_EQ(card.view->PrivacyInformationIconImage()->texture()->width(), devservices::AdvertService::PRIVACY_SIZE);
    EXPECT_EQ(main->color().a, 1.0f);
    // The button stays hidden during the first countdown, even though this presentation was given
    // one.
    EXPECT_FALSE(CloseShown());

    // Sixty frames are one second, so of the five before the close button four remain.
    FramesUntil([&] { return engine::Time::frameCount() == shown + 60; });
    EXPECT_EQ(card.view->adClosingButtonSecondsRemainText()->text(), "Ad could be closed in 4 seconds");
    const int closeShown = FramesUntil([&] { return CloseShown(); });
    // 300 frames at 1/60 s are the five seconds, and the 900 below are the fifteen after them.
    EXPECT_EQ(closeShown - shown, 300);
    const int closed = FramesUntil([&] { return !CardShown(); });
    EXPECT_EQ(closed - closeShown, 900);
    EXPECT_FALSE(CloseShown());
    // The promise settles shortly after the card hides, not necessarily in the same frame, so a
    // few more are allowed.
    FramesUntil([&] { return outcome->settled; }, 5);
    EXPECT_EQ(outcome->state, MoPubAdState::AdShown);
    EXPECT_EQ(events->posted, (std::vector<std::string>{"Loaded", "Shown"}));
    // Reports reach the device on the phone's side, so this wait gives its threads real time
    // instead of bare frames.
    TickUntil([&] { return device.Adverts().Reports().size() >= 2; });
    EXPECT_EQ(device.Adverts().Reports(), (std::vector<std::string>{"impression 0", "close 0"}));
    EXPECT_EQ(Messages("VideoPlayer"), std::vector<std::string>{
                                           "MoPubNativeAdPresentation are about to send event about ad showing. "
                                           "State is AdShown"});
    // Unbound: empty, black and transparent, no click handler.
    EXPECT_EQ(card.view->TitleText()->text(), "");
    EXPECT_EQ(main->texture(), engine::Texture2D::blackTexture());
    EXPECT_EQ(main->color().a, 0.0f);
    EXPECT_EQ(card.view->NavigationButton()->OnButtonClick.listenerCount(), 0u);
    EXPECT_EQ(card.view->adClosingSecondsRemainText()->color().a, 0.0f);
}

TEST_F(CardTest, FollowingTheAdvertOpensItsDestinationAndClosesTheCardOnTheNextFrame) {
    auto loader = std::make_shared<MoPubNativeAdLoader>("unit-1", LogLevel::Debug);
    UseLoader(loader);
    auto presentation = Build();
    auto outcome = Show(*presentation);
    const int shown = WaitForCard();
    bool closeEverShown = false;
    // Watches every frame up to two seconds, so a close button that flashed up briefly would be
    // caught as well.
    FramesUntil([&] {
        closeEverShown |= CloseShown();
        return engine::Time::frameCount() == shown + 120;
    });
    card.view->NavigationButton()->InvokeClick();
    // One frame is all the click gets: the card must be hidden, the browser open and the promise
    // settled after it.
    Frame();
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(closeEverShown || CloseShown());
    BrowserComponent& browser = *navigation->BrowserWindowField;
    EXPECT_EQ(browser.openCount(), 1);
    EXPECT_EQ(browser.url(), server->advertsBaseUrl() + "landing/summer-sale");
    EXPECT_FALSE(browser.params().OpenInNewTab);
    EXPECT_FALSE(browser.params().ShowLoadingPlaneOnOpenUrl);
    EXPECT_FALSE(browser.params().CheckUrl);
    ASSERT_TRUE(outcome->settled);
    EXPECT_EQ(outcome->state, MoPubAdState::TransitionedToAd);
    // A followed advert posts Clicked in place of Shown, so one viewing is not counted as both.
    EXPECT_EQ(events->posted, (std::vector<std::string>{"Loaded", "Clicked"}));
    TickUntil([&] { return device.Adverts().Reports().size() >= 3; });
    // The close is reported before the click, because the card is taken down before the
    // destination is reported as followed.
    EXPECT_EQ(device.Adverts().Reports(), (std::vector<std::string>{"impression 0", "close 0", "click 0"}));
}

TEST_F(CardTest, TheCloseButtonEndsTheSecondCountdownAndACardWithoutOneRunsItToTheEnd) {
    for (bool withCloseButton : {true, false}) {
        SCOPED_TRACE(withCloseButton);
        auto loader = std::make_shared<FakeLoader>();
        loader->adverts = {NetworkAdvert("summer-sale", "Summer sale")};
        // Clears the first round's loader. The reset drops the navigation too, so it is registered
        // again before the next presentation is built.
        Container::ResetForTests();
        Container::RegisterInstance<Navigation>(navigation);
        UseLoader(loader);
        auto presentation = Build(withCloseButton);
        EXPECT_EQ(presentation->closeButtonProvided(), withCloseButton);
        // The event counter lives as long as the fixture, so the first round's events are removed
        // here.
        events->posted.clear();
        auto outcome = Show(*presentation);
        const int shown = WaitForCard();
        // 300 frames end the first countdown and 180 more take three seconds off the fifteen of
        // the second, which leaves the 12 expected below.
        FramesUntil([&] { return engine::Time::frameCount() == shown + 300 + 180; });
        EXPECT_EQ(CloseShown(), withCloseButton);
        EXPECT_EQ(card.view->adClosingSecondsRemainText()->text(), "Ad will be closed in 12 seconds");
        EXPECT_EQ(card.view->adClosingButtonSecondsRemainText()->text(), "");
        if (withCloseButton) card.closeButton->InvokeClick();
        const int closed = FramesUntil([&] { return !CardShown(); });
        // The click comes after frame 480 and takes effect in the next one, 481. Without a button
        // the card runs its full 300 + 900 = 1200 frames.
        EXPECT_EQ(closed - shown, withCloseButton ? 481 : 1200);
        FramesUntil([&] { return outcome->settled; }, 5);
        // Closing by hand and running out end alike: same state, same events, same reports.
        EXPECT_EQ(outcome->state, MoPubAdState::AdShown);
        EXPECT_EQ(events->posted, (std::vector<std::string>{"Loaded", "Shown"}));
        EXPECT_EQ(loader->reports, (std::vector<std::string>{"impression Summer sale", "close Summer sale"}));
        EXPECT_FALSE(CloseShown());
    }
}

TEST_F(CardTest, TheCountdownShowsWholeSecondsWithHalvesToTheEvenNeighbour) {
    NativeAdView& view = *card.view;
    // Halves go to the even number: 4.5 and 3.5 both read 4, 2.5 reads 2 and 0.5 reads 0, while
    // 4.51 reads 5. The text turns transparent when next to nothing remains, so at 0.0001 it is
    // hidden and at 0.5 still visible. Just below zero it reads 0, with no minus sign.
    const struct {
        float remain;
        const char* text;
        float alpha;
    } cases[] = {
        {5.0f, "Ad could be closed in 5 seconds", 1}, {4.51f, "Ad could be closed in 5 seconds", 1},
        {4.5f, "Ad could be closed in 4 seconds", 1}, {3.5f, "Ad could be closed in 4 seconds", 1},
        {2.51f, "Ad could be closed in 3 seconds", 1}, {2.5f, "Ad could be closed in 2 seconds", 1},
        {0.5f, "Ad could be closed in 0 seconds", 1}, {0.0001f, "Ad could be closed in 0 seconds", 0},
        {-0.01f, "Ad could be closed in 0 seconds", 0},
    };
    for (const auto& c : cases) {
        view.NotifySecondsRemain(MoPubAdStateChange::ShowClosingButton, c.remain);
        EXPECT_EQ(view.adClosingButtonSecondsRemainText()->text(), c.text) << c.remain;
        EXPECT_EQ(view.adClosingButtonSecondsRemainText()->color().a, c.alpha) << c.remain;
    }
    // The first call leaves text on the button's countdown, so the second can show that moving on
    // to the other countdown clears and hides it.
    view.NotifySecondsRemain(MoPubAdStateChange::ShowClosingButton, 3.0f);
    view.NotifySecondsRemain(MoPubAdStateChange::HideAdView, 14.5f);
    EXPECT_EQ(view.adClosingSecondsRemainText()->text(), "Ad will be closed in 14 seconds");
    EXPECT_EQ(view.adClosingButtonSecondsRemainText()->text(), "");
    EXPECT_EQ(view.adClosingButtonSecondsRemainText()->color().a, 0.0f);
    try {
        // A value with no countdown of its own must be refused with an error that names the
        // argument, not ignored.
        view.NotifySecondsRemain(static_cast<MoPubAdStateChange>(2), 1.0f);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& error) {
        EXPECT_NE(error.Message().find("desiredAdStateChange"), std::string::npos);
    }
}

TEST_F(CardTest, TheWaitForAnAdvertEndsWithACancelAtTheNextFrameOrAfterItsBound) {
    // Starts from the current settings, so only the limit changes and the event data from SetUp
    // stays.
    NativeAdSettings settings = NativeAdSettings::Current();
    settings.acquireLimitSeconds = 2.0f;
    NativeAdSettings::Set(settings);
    auto loader = std::make_shared<FakeLoader>();  // a plug-in that never answers
    UseLoader(loader);
    auto presentation = Build();

    bool cancelled = false;
    auto first = Show(*presentation, &cancelled);
    for (int i = 0; i < 10; ++i) Frame();
    cancelled = true;
    const int cancelFrame = engine::Time::frameCount();
    Frame();
    EXPECT_EQ(first->error, "Cancelled");
    // The wait looks at the flag once a frame, so a cancel set between two frames is noticed in
    // the very next one.
    EXPECT_EQ(first->frame, cancelFrame + 1);

    const int start = engine::Time::frameCount();
    // Uses the flag that is never set, so only the limit can end this wait.
    auto second = Show(*presentation);
    FramesUntil([&] { return second->settled; }, 200);
    EXPECT_EQ(second->error, "No ads available");
    // The limit of 2 seconds at 60 frames each is 120 frames.
    EXPECT_EQ(second->frame - start, 120);

    // A late advert is not shown and nothing is reported or posted.
    loader->pending[1].Resolve({MoPubAdState::AdLoaded, NetworkAdvert("summer-sale", "Summer sale")});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(loader->reports, std::vector<std::string>{});
    EXPECT_EQ(events->posted, std::vector<std::string>{});
}

TEST_F(CardTest, ACancelAfterTheAdvertCameRejectsButTheCardRunsOn) {
    auto loader = std::make_shared<FakeLoader>();
    loader->adverts = {NetworkAdvert("summer-sale", "Summer sale")};
    UseLoader(loader);
    auto presentation = Build();
    bool cancelled = false;
    auto outcome = Show(*presentation, &cancelled);
    const int shown = WaitForCard();
    cancelled = true;
    Frame();
    // The cancel ends only the caller's wait: the promise rejects in the next frame while the card
    // stays up and keeps its full 1200 frames.
    EXPECT_EQ(outcome->error, "Cancelled");
    EXPECT_TRUE(CardShown());
    const int closed = FramesUntil([&] { return !CardShown(); });
    EXPECT_EQ(closed - shown, 1200);
    // Shown is not posted for a cancelled viewing, although the card runs to its end.
    EXPECT_EQ(events->posted, std::vector<std::string>{"Loaded"});
}

TEST_F(CardTest, ASecondShowAdEndsTheRunningCardFirst) {
    auto loader = std::make_shared<FakeLoader>();
    loader->adverts = {NetworkAdvert("summer-sale", "Summer sale"), NetworkAdvert("mountain-boots", "Mountain boots")};
    UseLoader(loader);
    auto presentation = Build();
    auto first = Show(*presentation);
    const int shown = WaitForCard();
    // Frame 400 lies in the second countdown, past the 300 that bring up the close button, so the
    // new advert has both the card and the button to clear away.
    FramesUntil([&] { return engine::Time::frameCount() == shown + 400; });
    ASSERT_TRUE(CloseShown());
    auto second = Show(*presentation);
    // No frame has run since the second Show, so the first card is taken down inside that call.
    EXPECT_FALSE(CardShown()) << "the first card is hidden at once";
    EXPECT_FALSE(CloseShown());
    // The first advert's close comes before the second's impression, so the loader never sees two
    // open at once.
    EXPECT_EQ(loader->reports, (std::vector<std::string>{"impression Summer sale", "close Summer sale",
                                                         "impression Mountain boots"}));
    const int secondShown = WaitForCard();
    // A card cut short by the next one still settles as shown.
    EXPECT_EQ(first->state, MoPubAdState::AdShown);
    EXPECT_EQ(card.view->TitleText()->text(), "Mountain boots");
    const int closeShown = FramesUntil([&] { return CloseShown(); });
    // A countdown left over from the first card would have brought the button up early: that card
    // was already past its own 300 frames.
    EXPECT_EQ(closeShown - secondShown, 300) << "the first card's countdowns are over";
    FramesUntil([&] { return second->settled; });
    EXPECT_EQ(second->state, MoPubAdState::AdShown);
    // Both Loaded events come first, because the second advert arrives at once while the first
    // card's Shown waits for a later frame.
    EXPECT_EQ(events->posted, (std::vector<std::string>{"Loaded", "Loaded", "Shown", "Shown"}));
}

TEST_F(CardTest, OnlyWebAddressesAreFollowedOrLoaded) {
    // The scheme is compared without regard to case and must match whole: "httpx" only begins like
    // a web scheme and is refused. So is "http:/shop", which has one slash where two are needed.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {{"http://shop.example.test/a", true}, {"HTTPS://shop.example.test/", true},
                 {"javascript:alert(1)", false},      {"file:///etc/passwd", false},
                 {"intent://scan/#Intent;end", false}, {"httpx://shop.example.test/", false},
                 {"http:/shop", false},                {"", false}};
    for (const auto& c : cases) EXPECT_EQ(MoPubNativeAdPresentationBase::CheckUrl(c.url), c.opens) << c.url;

    auto loader = std::make_shared<FakeLoader>();
    MoPubAdData data = NetworkAdvert("summer-sale", "Summer sale");
    data.clickDestinationUrl = "javascript:alert(document.cookie)";
    // The icon keeps its network address, so the test can tell a refused picture from a card that
    // loads none.
    data.mainImageUrl = "file:///etc/passwd";
    loader->adverts = {data};
    UseLoader(loader);
    auto presentation = Build();
    auto outcome = Show(*presentation);
    // A refused picture counts as ended, so the card still shows, only without it.
    WaitForCard();
    EXPECT_EQ(card.view->MainImage()->texture(), nullptr) << "a local file is never read as a picture";
    ASSERT_TRUE(card.view->IconImage()->texture());
    card.view->NavigationButton()->InvokeClick();
    Frame();
    // A refused click opens nothing and does not end the viewing either: the state stays AdLoaded,
    // not TransitionedToAd, and the log line is the only trace.
    EXPECT_EQ(navigation->BrowserWindowField->openCount(), 0);
    EXPECT_TRUE(CardShown()) << "the card goes on";
    EXPECT_EQ(presentation->adState(), MoPubAdState::AdLoaded);
    EXPECT_EQ(Messages(MoPubNativeAdPresentationBase::TAG),
              std::vector<std::string>{"The advert's destination is not an http(s) address; it is not opened: "
                                       "javascript:alert(document.cookie)"});
}

}  // namespace
