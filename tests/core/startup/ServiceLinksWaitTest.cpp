// The two open-ended waits of start-up: the first remote switches and the advert offer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/config/FirebaseObserver.h"
#include "core/startup/AppState.h"
#include "core/startup/IInitializationPlatformView.h"
#include "core/startup/IInitializationProgressView.h"
#include "core/startup/Initialization.h"
#include "core/startup/InitializationProgress.h"
#include "core/startup/InitializationServiceLinks.h"
#include "core/di/Container.h"
#include "engine/kernel/Time.h"
#include "net/social/SocialApi.h"
#include "social/ads/MoPubNativeAdLoader.h"
#include "social/rewards/BrimtokensMoPubEventListener.h"
#include "social/rewards/BrimtokensOfferItem.h"
#include "social/rewards/MopubOfferModelData.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

// Stands in for the progress screen so that an Initialization can be built without a scene; text
// and logo calls do nothing.
class SilentProgressView : public IInitializationProgressView {
public:
    std::shared_ptr<InitializationProgress> Presenter() override {
        // The presenter is made at the first request and then kept, so later calls return the same
        // object. It is handed a raw pointer to this view, which is why the fixture holds the view
        // as a member.
        if (!_presenter) _presenter = std::make_shared<InitializationProgress>(this);
        return _presenter;
    }
    void SetText(const std::string&) override {}
    void HideLogo() override {}
    float LogoShowDuration() const override { return 0.0f; }

private:
    std::shared_ptr<InitializationProgress> _presenter;
};

// Answers each platform query with null, as the waits under test need no cameras or skyboxes.
class NoPlatformLinksView : public IInitializationPlatformView {
public:
    engine::Camera* LeftEyeCamera() const override { return nullptr; }
    engine::Camera* RightEyeCamera() const override { return nullptr; }
    void MoveCameraTo(engine::Vector3) override {}
    std::shared_ptr<const corvalin::StandartSkyboxList> StandartSkyboxList() const override { return nullptr; }
};

class ServiceLinksWaitTest : public testing::EngineTest {
protected:
    // The static state is reset before Initialization is built, so nothing left by an earlier test
    // can decide a wait. The second test also calls this itself to start each of its cases afresh.
    void SetUp() override {
        EngineTest::SetUp();
        AppState::ResetForTests();
        FirebaseObserver::ResetForTests();
        FireBaseConfiguration::ResetForTests();
        AsyncManager::Create();
        // Keeps just the warnings logged under the service links' own tag, so messages from other
        // parts of start-up do not disturb the counts. The lambda holds this, so TearDown has to
        // remove the listener before the fixture goes away.
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            if (level == AppLogLevel::Warning && tag == InitializationServiceLinks::TAG) warnings.push_back(message);
        });
        initialization = std::make_shared<Initialization>(&platform, progress.Presenter(), [this](Initialization& i) {
            // The raw pointer is taken before ownership passes to the caller with the return;
            // links does not keep the object alive.
            auto made = std::make_unique<InitializationServiceLinks>(i);
            links = made.get();
            return made;
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        FireBaseConfiguration::ResetForTests();
        AppState::ResetForTests();
        EngineTest::TearDown();
    }
    // Frames of 0.1 s until `seconds` have passed.
    static void Seconds(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a product that falls
        // just short of a whole number loses no frame: 0.4 s gives 4.5, cut to 4 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) engine::Runtime::Tick(0.1f);
    }

    SilentProgressView progress;
    NoPlatformLinksView platform;
    std::shared_ptr<Initialization> initialization;
    InitializationServiceLinks* links = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(ServiceLinksWaitTest, RemoteSwitchesThatNeverComeReleaseStartUpAfterTenSecondsLoggedOnce) {
    engine::Promise<> wait = links->WaitForRemoteSwitches();
    // 98 frames end at 9.8 s, short of the limit, and four more reach 10.2 s. The margin on both
    // sides keeps float rounding from deciding the result.
    Seconds(9.8f);
    EXPECT_TRUE(wait.IsPending());
    Seconds(0.4f);
    EXPECT_FALSE(wait.IsPending());
    // One more second after the release shows that the warning is not repeated.
    Seconds(1.0f);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ServiceLinksWaitTest, TheAdvertOfferIsNoAdsAtOnceWithoutMoneyOrOnlineAfterAtMostTenSeconds) {
    // A resolvedBy of zero means that the promise must be settled on return, before a single frame
    // has run.
    const struct {
        const char* name;
        bool moneyEnabled;
        bool offline;
        std::optional<float> offerAfter;  // seconds until the rewards client's offer; none: never
        float resolvedBy;
        std::string unitId;
        std::size_t warnings;
    } cases[] = {
        {"money off", false, false, std::nullopt, 0.0f, "NO_ADS", 0},
        {"offline", true, true, std::nullopt, 0.0f, "NO_ADS", 0},
        {"offer after 2 s", true, false, 2.0f, 2.2f, "unit-7", 0},
        {"no offer ever", true, false, std::nullopt, 10.2f, "NO_ADS", 1},
    };
    for (const auto& c : cases) {
        // The framework has already called SetUp once, so each round tears down first and the last
        // round is left to the framework's own TearDown. Neither method empties warnings, so
        // counts carry over from round to round; the case that expects a warning therefore has to
        // stay last.
        TearDown();
        SetUp();
        // The money switch arrives the way a remote value does, as an event carrying the text
        // "true" or "false".
        FireBaseConfiguration::OnFirebaseEvent({FirebaseObserver::MONEY_ENABLED, c.moneyEnabled ? "true" : "false"});
        AppState::SetWorkOffline(c.offline);
        const float start = engine::Time::time();
        std::optional<float> offerAfter = c.offerAfter;
        auto offer = std::make_shared<BrimtokensOfferItem>();
        offer->offerId = "vr-player-native-mopub";
        auto data = std::make_shared<MopubOfferModelData>();
        data->UnitId = "unit-7";
        offer->data = data;
        // Captures copies, so the source does not depend on locals of the loop body. It returns
        // null until the offer's time has come; with no offerAfter it returns null for good.
        links->SetAdvertOfferSource([start, offerAfter, offer]() -> std::shared_ptr<const BrimtokensOfferItem> {
            if (offerAfter && engine::Time::time() - start >= *offerAfter) return offer;
            return nullptr;
        });
        engine::Promise<> advert = links->InitMoPubNative();
        if (c.resolvedBy > 0.0f) {
            // For the offer after 2 s, 18 frames lead to 1.8 s, where the wait must still be open,
            // and four more to 2.2 s, where it must be over.
            Seconds(c.resolvedBy - 0.4f);
            EXPECT_TRUE(advert.IsPending()) << c.name;
            Seconds(0.4f);
        }
        EXPECT_FALSE(advert.IsPending()) << c.name;
        EXPECT_EQ(links->nativeAdUnitId(), c.unitId) << c.name;
        EXPECT_EQ(warnings.size(), c.warnings) << c.name;
        // The loader is made with the offer's unit id, warmed up and registered.
        auto loader = std::dynamic_pointer_cast<MoPubNativeAdLoader>(Container::GetInstance<IMoPubNativeAdLoader>());
        ASSERT_TRUE(loader) << c.name;
        EXPECT_EQ(loader->noAds(), c.unitId == "NO_ADS") << c.name;
        // A real unit id must already be fetching when the promise settles, while NO_ADS must not
        // start a fetch.
        EXPECT_EQ(loader->fetchingAds(), !loader->noAds()) << c.name;
        // The advert-activity listener reports for the same offer.
        ASSERT_TRUE(links->adEventListener()) << c.name;
        // This holds without an advert too: the listener then carries an offer whose unit id reads
        // NO_ADS.
        EXPECT_EQ(InitializationServiceLinks::UnitIdOf(*links->adEventListener()->offer()), c.unitId) << c.name;
    }
}

}  // namespace
}  // namespace corvalin
