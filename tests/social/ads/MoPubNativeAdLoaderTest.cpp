/*
 * Runs the native advert loader through warm-ups, acquires, phone callbacks and reports, and
 * checks its buffer, fail count, states and log lines. The earlier tests use the simulated device,
 * fed from an inventory or the dev server; those on ScriptedLoaderTest install a Java runtime
 * whose plug-in answers only when the test calls its listener. Such a callback takes effect at the
 * next Frame, so the tests tick before they look. The fail count is static and shared by the
 * loaders, and constructing one with a real unit id sets it to zero. The closing tests cover the
 * advert's JSON, the letter shift and the editor mock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "android/ads/MoPubNativeAdPlugin.h"
#include "core/di/Container.h"
#include "devservices/AdvertService.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/HostObject.h"
#include "engine/kernel/Exceptions.h"
#include "social/ads/EventCreatorHelper.h"
#include "social/ads/MoPubNativeAdLoader.h"
#include "social/ads/MoPubNativeAdLoaderEditorMock.h"
#include "social/ads/MopubConstants.h"
#include "tests/social/ads/AdvertTestSupport.h"
#include "tests/support/NetTestSupport.h"

using namespace corvalin;
using namespace adverttest;
using Bytes = std::vector<std::uint8_t>;
using AdPair = IMoPubNativeAdLoader::AdPair;

namespace {

// What a settled AcquireAd gave: the pair, or the rejection's message.
struct Outcome {
    // Stays false while the promise is pending, which tells a wait that goes on from one that
    // ended without a pair.
    bool settled = false;
    std::optional<AdPair> pair;
    std::string error;
};

// Both handlers share ownership of the outcome, so a promise that settles late still has somewhere
// to write. One that is already settled fills the outcome before Watch returns, so tests can check
// for an immediate answer without ticking a frame.
std::shared_ptr<Outcome> Watch(engine::Promise<AdPair> promise) {
    auto outcome = std::make_shared<Outcome>();
    promise.Then(
        [outcome](const AdPair& pair) {
            outcome->settled = true;
            outcome->pair = pair;
        },
        [outcome](const std::exception_ptr& error) {
            outcome->settled = true;
            outcome->error = engine::Message(error);
        });
    return outcome;
}

android_side::MoPubNativeAdPlugin::Advert Advert(const std::string& title) {
    return {title, "text of " + title, "Open", "", "", "https://example.invalid/" + title};
}

class MoPubNativeAdLoaderTest : public AdvertTest {};

TEST_F(MoPubNativeAdLoaderTest, ANoAdsLoaderLeavesTheFailCountWarmsNothingAndRejectsAsOffline) {
    // Two failures stay below the three that make acquires reject, and leave a count other than
    // zero, so a reset by the inert loader would show.
    device.Adverts().FailNextRequests(2);
    MoPubNativeAdLoader real("unit-1", LogLevel::Debug);
    real.WarmUp();
    ASSERT_TRUE(TickUntil([&] { return !real.fetchingAds(); }));
    EXPECT_EQ(MoPubNativeAdLoader::FailCount(), 2);
    // The baseline for the inert loader: the device's total must not move from here on.
    const int requests = device.Adverts().Requests();

    MoPubNativeAdLoader inert(MopubConstants::NO_ADS, LogLevel::Debug);
    EXPECT_TRUE(inert.noAds());
    EXPECT_EQ(MoPubNativeAdLoader::FailCount(), 2) << "only a real unit id starts the count again";
    inert.WarmUp();
    EXPECT_FALSE(inert.fetchingAds());
    // No frame runs between the acquire and the check, so the rejection has to happen inside the
    // call.
    auto outcome = Watch(inert.AcquireAd());
    EXPECT_TRUE(outcome->settled) << "rejected at once";
    EXPECT_EQ(outcome->error, "No internet connection available");
    inert.OnImpressionAd(MoPubAdData{});
    // Gives a request or report that was wrongly queued a chance to reach the device before the
    // totals are compared.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(device.Adverts().Requests(), requests);
    EXPECT_EQ(device.Adverts().Reports(), std::vector<std::string>{}) << "an inert loader reports nothing";

    MoPubNativeAdLoader again("unit-2", LogLevel::Debug);
    EXPECT_EQ(MoPubNativeAdLoader::FailCount(), 0);
}

TEST_F(MoPubNativeAdLoaderTest, ThreeFailedLoadsRejectEveryAcquireAlthoughAdvertsAreBuffered) {
    device.Adverts().SetInventory({Advert("A"), Advert("B")});
    // A warm-up makes five requests. The first three fail and the last two bring A and B, so it
    // ends with a fail count of 3 and two adverts in the buffer.
    device.Adverts().FailNextRequests(3);
    MoPubNativeAdLoader loader("unit-1", LogLevel::Debug);
    loader.WarmUp();
    ASSERT_TRUE(TickUntil([&] { return !loader.fetchingAds(); }));
    EXPECT_EQ(device.Adverts().Requests(), 5) << "a failed load does not end the warm-up";
    EXPECT_EQ(MoPubNativeAdLoader::FailCount(), 3);
    EXPECT_EQ(loader.bufferedCount(), 2u);
    EXPECT_EQ(Messages(MoPubNativeAdLoader::TAG),
              std::vector<std::string>(3, "Failed to load unit-1 witch code: NETWORK_NO_FILL"));
    // The fail count outweighs the buffer: at 3 the acquire rejects at once, and the buffer still
    // holding two shows that no advert was taken and lost.
    auto outcome = Watch(loader.AcquireAd());
    EXPECT_TRUE(outcome->settled);
    EXPECT_EQ(outcome->error, "No ads available");
    EXPECT_EQ(loader.bufferedCount(), 2u);
}

TEST_F(MoPubNativeAdLoaderTest, TheEventDataIsTheStoredValueShiftedByItsKeyAnsweredOnTheJavaThread) {
    device.Adverts().SetInventory({Advert("A")});
    MoPubNativeAdLoader loader("unit-1", LogLevel::Debug);
    // Nothing was warmed up, so the acquire itself has to start the loading that brings the
    // advert.
    auto outcome = Watch(loader.AcquireAd());
    ASSERT_TRUE(TickUntil([&] { return outcome->settled; }));
    ASSERT_TRUE(outcome->pair);
    loader.OnImpressionAd(outcome->pair->second);
    // The event data and the log line are produced on different paths, so wait for both before
    // checking either.
    ASSERT_TRUE(TickUntil(
        [&] { return !device.Adverts().LastEventData().empty() && !Log(MoPubNativeAdLoader::TAG).empty(); }));
    EXPECT_EQ(device.Adverts().Reports(), std::vector<std::string>{"impression 0"});
    EXPECT_EQ(Messages(MoPubNativeAdLoader::TAG), std::vector<std::string>{"Got impression on unit-1"});

    // The answer is the shifted text followed by its key as one digit. With key 3, "evt-data-11"
    // becomes "hyw-gdwd-11" and then '3', 12 bytes in all. The key is chosen by the loader, so the
    // check reads it from the last byte instead of expecting a fixed text.
    auto check = [](const Bytes& data, const std::string& stored) {
        ASSERT_EQ(data.size(), stored.size() + 1);
        const int key = data.back() - '0';
        EXPECT_GE(key, 1);
        EXPECT_LE(key, 9);
        const std::string shifted(data.begin(), data.end() - 1);
        EXPECT_NE(shifted, stored);
        // Shifting by the rest of the 26 letters completes the circle and restores the text: with
        // key 3, 'h' moves on by 23 and wraps to 'e'. Digits and hyphens were not changed by
        // either shift.
        EXPECT_EQ(EventCreatorHelper::Create(shifted, 26 - key), stored);
    };
    check(device.Adverts().LastEventData(), EVENT_DATA_0);  // asked on the plug-in's thread
    check(loader.GetEventData(1), EVENT_DATA_1);
    // Only indexes 0 and 1 have stored event data; one past the end and a negative index both give
    // an empty answer.
    EXPECT_EQ(loader.GetEventData(2), Bytes{});
    EXPECT_EQ(loader.GetEventData(-1), Bytes{});
}

TEST_F(MoPubNativeAdLoaderTest, AdvertsComeFromTheAdvertNetworkOrFailWithoutFill) {
    devservices::DevServer& server = testsupport::SharedDevServer();
    device.Adverts().SetAdvertNetwork(server.advertsBaseUrl());
    MoPubNativeAdLoader loader("unit-1", LogLevel::Debug);
    auto first = Watch(loader.AcquireAd());
    // Waits for the whole warm-up, not just for the first advert, because the buffer count below
    // needs all five loads to have ended.
    ASSERT_TRUE(TickUntil([&] { return !loader.fetchingAds(); }));
    // The first advert settles the wait; the network serves its list in turn (0, 1, 2, 0, 1).
    ASSERT_TRUE(first->pair);
    EXPECT_EQ(first->pair->second.title, "Summer sale");
    EXPECT_EQ(first->pair->second.adIndex, 0);
    EXPECT_EQ(first->pair->first, MoPubAdState::AdIsLoading);
    EXPECT_EQ(first->pair->second.mainImageUrl, server.advertsBaseUrl() + "images/summer-sale-main.png");
    EXPECT_EQ(first->pair->second.privacyInformationIconImageUrl, server.advertsBaseUrl() + "images/privacy.png");
    // Five adverts arrived, and the first went straight to the waiting acquire.
    EXPECT_EQ(loader.bufferedCount(), 4u);
    auto newest = Watch(loader.AcquireAd());
    ASSERT_TRUE(newest->pair);
    EXPECT_EQ(newest->pair->second.title, "Mountain boots");
    // The buffer gives out its latest arrival. Index 4 is the fifth advert served, and with three
    // in the network's list 4 mod 3 is 1, the second of them.
    EXPECT_EQ(newest->pair->second.adIndex, 4);

    MoPubNativeAdLoader noFill(devservices::AdvertService::NO_FILL_UNIT, LogLevel::Debug);
    noFill.WarmUp();
    ASSERT_TRUE(TickUntil([&] { return !noFill.fetchingAds(); }));
    // Constructing this loader set the shared count back to zero, so the five failures are those
    // of its own warm-up.
    EXPECT_EQ(MoPubNativeAdLoader::FailCount(), 5);
    EXPECT_EQ(Watch(noFill.AcquireAd())->error, "No ads available");
}

// A plug-in the test answers for, from a thread of its own, whenever it chooses.
struct ScriptedPhone {
    // Set when a loader constructs its plug-in. A later loader replaces it, so callbacks reach the
    // newest one.
    engine::java::JavaObject listener;
    // Atomic, so that the test can read the total whichever thread a request comes in on.
    std::atomic<int> requests{0};

    // Calls the listener from another thread, as Java would, and waits for the call to end.
    template <typename... Args>
    void Callback(const char* method, Args... args) {
        // The arguments are captured by reference, which works only because join keeps them alive
        // until the thread has ended.
        std::thread([&] { listener.Call(method, args...); }).join();
    }
};

// Counts requests without answering them and drops reports, so a loader moves on only through
// Callback.
class ScriptedPlugin : public engine::java::HostObject {
public:
    explicit ScriptedPlugin(std::shared_ptr<ScriptedPhone> phone)
        : HostObject(android_side::MoPubNativeAdPlugin::kClassName), _phone(std::move(phone)) {}
    void RequestNativeAd() { ++_phone->requests; }
    void Report(std::int32_t) {}

private:
    std::shared_ptr<ScriptedPhone> _phone;
};

class ScriptedLoaderTest : public AdvertTest {
protected:
    // Registers the scripted plug-in under the real one's class name, so this has to be installed
    // before a test constructs its loader.
    void SetUp() override {
        AdvertTest::SetUp();
        runtime = engine::java::DesktopJavaRuntime::Create();
        // The constructor lambda captures this copy instead of the fixture, so the registered
        // class keeps the phone alive by itself.
        std::shared_ptr<ScriptedPhone> shared = phone;
        runtime->Register(android_side::MoPubNativeAdPlugin::kClassName)
            .Constructor([shared](std::string, engine::java::JavaObject listener, std::int32_t) {
                shared->listener = listener;
                return std::make_shared<ScriptedPlugin>(shared);
            })
            .Method("requestNativeAd", &ScriptedPlugin::RequestNativeAd)
            .Method("onImpressionAd", &ScriptedPlugin::Report)
            .Method("onClickAd", &ScriptedPlugin::Report)
            .Method("onCloseAd", &ScriptedPlugin::Report);
        // The replaced runtime is kept, because TearDown has to put it back for the tests that
        // follow.
        previous = engine::java::JavaRuntime::Install(runtime);
    }
    void TearDown() override {
        // The listener's handle holds the runtime, whose class holds the phone: let go of it.
        phone->listener = engine::java::JavaObject();
        engine::java::JavaRuntime::Install(previous);
        AdvertTest::TearDown();
    }
    static std::string Json(const std::string& title, int index) {
        MoPubAdData data;
        data.title = title;
        data.adIndex = index;
        return data.ToJson();
    }

    std::shared_ptr<ScriptedPhone> phone = std::make_shared<ScriptedPhone>();
    std::shared_ptr<engine::java::DesktopJavaRuntime> runtime;
    std::shared_ptr<engine::java::JavaRuntime> previous;
};

TEST_F(ScriptedLoaderTest, NoRequestBeforeInitialisationAndEachCallbackTakesEffectOnTheMainThreadInOrder) {
    MoPubNativeAdLoader loader("unit-9", LogLevel::Info);
    loader.WarmUp();
    // The warm-up was asked for before the SDK was ready: it has to wait, however many frames
    // pass, and not be dropped.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(phone->requests, 0);
    EXPECT_EQ(loader.sdkState(), MoPubSdkState::BeforeInit);

    phone->Callback("onInitializationFinished", std::string("unit-9"), std::int32_t{30});
    EXPECT_EQ(loader.sdkState(), MoPubSdkState::BeforeInit) << "the effect waits for the main thread";
    Frame();
    EXPECT_EQ(loader.sdkState(), MoPubSdkState::AfterInit);
    // The waiting warm-up sends its first request in the same frame that applies the
    // initialisation.
    EXPECT_EQ(phone->requests, 1);
    EXPECT_EQ(loader.adState(), MoPubAdState::AdIsLoading);

    // Several callbacks between two frames: their effects run in the next one, in arrival order.
    phone->Callback("onNativeImpression", std::string("unit-9"));
    phone->Callback("onNativeLoad", std::string("unit-9"), Json("A", 0));
    phone->Callback("onConsentStatusChanged", std::string("unknown"), std::string("explicit_yes"), std::string("true"));
    phone->Callback("onClick", std::string("unit-9"));
    phone->Callback("onNativeLoad", std::string("unit-9"), std::string("[not an advert]"));
    EXPECT_EQ(loader.bufferedCount(), 0u);
    Frame();
    const std::vector<LogLine> lines = Log(MoPubNativeAdLoader::TAG);
    // Five callbacks give four lines, because an advert that loads well is not logged. It shows in
    // the buffer count instead.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].message, "Got impression on unit-9");
    EXPECT_EQ(lines[1].message,
              "Got Consent Status Changed event.\nOld consent status: unknown\nNew consent status: explicit_yes\n"
              "Can collect personal info? true");
    EXPECT_EQ(lines[2].message, "Clicked on unit-9");
    EXPECT_EQ(lines[3].message, "Failed to load unit-9: the advert is not a JSON object: [not an advert]");
    for (const LogLine& line : lines) EXPECT_TRUE(line.mainThread) << line.message;
    EXPECT_EQ(loader.bufferedCount(), 1u);
    EXPECT_EQ(MoPubNativeAdLoader::FailCount(), 1) << "an unreadable advert is a failed load";
    // Two loads ended in this frame, one good and one unreadable, yet the total goes from 1 to 2
    // only: the warm-up keeps a single request under way.
    EXPECT_EQ(phone->requests, 2) << "the warm-up goes on with its next request in the same frame";
    EXPECT_EQ(loader.adState(), MoPubAdState::AdIsLoading);
}

TEST_F(ScriptedLoaderTest, TheNewestAdvertGoesFirstAndFewRemainingStartAWarmUp) {
    // One advert left is few enough to start a warm-up and three are not: from 2 buffered the
    // acquire leaves 1, from 4 it leaves 3.
    const struct {
        int buffered;
        bool warmsUp;
    } cases[] = {{1, true}, {2, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buffered);
        MoPubNativeAdLoader loader("unit-9", LogLevel::Debug);
        phone->Callback("onInitializationFinished", std::string("unit-9"), std::int32_t{20});
        for (int i = 0; i < c.buffered; ++i) {
            phone->Callback("onNativeLoad", std::string("unit-9"), Json(std::string(1, char('A' + i)), i));
        }
        Frame();
        // The phone's counter runs on across the cases, so each one compares with its own starting
        // total.
        const int requests = phone->requests;
        auto outcome = Watch(loader.AcquireAd());
        ASSERT_TRUE(outcome->pair) << "resolved at once from the buffer";
        // Titles follow the order of arrival, so with four buffered the newest is "D".
        EXPECT_EQ(outcome->pair->second.title, std::string(1, char('A' + c.buffered - 1)));
        // The state at arrival: none before the first advert, AdLoaded after it.
        EXPECT_EQ(outcome->pair->first, c.buffered == 1 ? MoPubAdState::None : MoPubAdState::AdLoaded);
        EXPECT_EQ(loader.bufferedCount(), static_cast<std::size_t>(c.buffered - 1));
        EXPECT_EQ(loader.fetchingAds(), c.warmsUp);
        // No frame has run since the acquire, so the request goes out inside that call.
        EXPECT_EQ(phone->requests, requests + (c.warmsUp ? 1 : 0));
    }
}

TEST_F(ScriptedLoaderTest, AnEmptyBufferStartsAWarmUpAndTheAcquireWaitsForItsFirstAdvertOrTheThirdFailure) {
    MoPubNativeAdLoader loader("unit-9", LogLevel::Debug);
    phone->Callback("onInitializationFinished", std::string("unit-9"), std::int32_t{20});
    // The initialisation is still queued here, so the warm-up this starts can send its request
    // only in the next frame.
    auto first = Watch(loader.AcquireAd());
    Frame();
    EXPECT_EQ(phone->requests, 1);
    EXPECT_FALSE(first->settled);
    phone->Callback("onNativeLoad", std::string("unit-9"), Json("A", 0));
    Frame();
    ASSERT_TRUE(first->pair);
    EXPECT_EQ(first->pair->second.title, "A");
    EXPECT_EQ(first->pair->first, MoPubAdState::AdIsLoading);

    // The first acquire took the only advert, so this one finds the buffer empty and waits as
    // well.
    auto second = Watch(loader.AcquireAd());
    // Each failure takes effect in the frame after its callback. The third therefore needs the
    // extra Frame below the loop before the count reaches 3 and the wait is rejected.
    for (int i = 0; i < 3; ++i) {
        Frame();
        phone->Callback("onNativeFail", std::string("unit-9"), std::string("NETWORK_TIMEOUT"));
    }
    Frame();
    EXPECT_EQ(second->error, "No ads available");
}

TEST(MoPubAdDataTest, ReadsTheFieldsByNameAndKeepsDefaultsForMissingOrMistypedMembers) {
    std::optional<MoPubAdData> data = MoPubAdData::FromJson(
        R"({"title":"Summer sale","adIndex":7,"text":null,"callToAction":5,"starRating":"4.5","extra":1})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->title, "Summer sale");
    EXPECT_EQ(data->adIndex, 7);
    EXPECT_EQ(data->text, "");
    EXPECT_EQ(data->callToAction, "");
    EXPECT_EQ(data->starRating, "4.5");
    EXPECT_EQ(MoPubAdData::FromJson(data->ToJson()), data);
    // 4294967296 is 2 to the power 32, too large for the index, which then reads as 0.
    EXPECT_EQ(MoPubAdData::FromJson(R"({"adIndex":4294967296})")->adIndex, 0);
    // Valid JSON that is not an object is refused just like the cut-off text below.
    EXPECT_FALSE(MoPubAdData::FromJson("[1]"));
    EXPECT_FALSE(MoPubAdData::FromJson("{\"title\":"));
}

TEST(EventCreatorHelperTest, ShiftsLettersInsideTheLatinRangeOfTheirCaseAndKeepsEverythingElse) {
    // The outputs fit (code - base + key) mod 26 added to 'a' or 'A'. For é that is 233 - 97 + 3 =
    // 139, which leaves 9, so 'j'. Ω gives 937 - 65 + 3 = 875, which leaves 17, so 'R'. 你 gives
    // 20320 - 97 + 3 = 20226, which leaves 24, so 'y'.
    const struct {
        const char* input;
        int key;
        const char* output;
    } cases[] = {
        {"xyz XYZ", 3, "abc ABC"},
        {"abc ABC", 3, "def DEF"},
        {"0123456789 +-*/!?.,", 3, "0123456789 +-*/!?.,"},
        {"\xC3\xA9\xC3\x89", 3, "jJ"},            // é (233) and É (201) land in the Latin range
        {"\xCE\xA9\xE4\xBD\xA0", 3, "Ry"},  // Ω is upper case; 你, a letter without case, takes the lower base
        {"\xF0\x9D\x90\x80", 3, "\xF0\x9D\x90\x80"},  // a letter outside 16 bits: two surrogates, no letters
        {"", 3, ""},
        {"evt-data-11", 0, "evt-data-11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventCreatorHelper::Create(std::string(c.input), c.key), c.output) << c.input;
    }
    EXPECT_EQ(EventCreatorHelper::HandleChar(u'z', 1), u'a');
    // A key above 26 wraps too: 25 + 27 = 52, a multiple of 26, so both letters land on the first
    // of their case.
    EXPECT_EQ(EventCreatorHelper::Create(std::u16string(u"Zz"), 27), u"Aa");
}

TEST(MoPubNativeAdLoaderEditorMockTest, AcquiresItsPlaceholderAtOnce) {
    // A plain TEST has no fixture to set up the engine, so the thread has to be marked here.
    engine::MarkMainThread();
    MoPubNativeAdLoaderEditorMock mock;
    mock.WarmUp();
    std::optional<AdPair> pair;
    // The handler writes to a local by reference, which relies on the promise being settled
    // already when Then is called.
    mock.AcquireAd().Then([&](const AdPair& p) { pair = p; });
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first, MoPubAdState::AdLoaded);
    // The placeholder carries the four-letter text "null" in these members, not an empty string.
    EXPECT_EQ(pair->second.starRating, "null");
    EXPECT_EQ(pair->second.privacyInformationIconImageUrl, "null");
    EXPECT_EQ(pair->second.privacyInformationIconClickThroughUrl, "null");
    EXPECT_FALSE(pair->second.title.empty());
}

}  // namespace
