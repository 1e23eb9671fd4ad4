/*
 * Runs offer claims through the checker against the test server and follows them to the balance
 * and the toast. A claim reaches the server as a request whose path contains "/switch"; when it
 * succeeds, the client's profile is credited and the toast gets the offer's title and picture. The
 * tests rely on shared static state (the Container, the Firebase configuration and the offline
 * flag), so what they change there has to be put back.
 */
#include <gtest/gtest.h>

#include "core/async/AsyncManager.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/di/Container.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "net/social/SocialApi.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensOfferChecker.h"
#include "social/rewards/BrimtokensTextureContainer.h"
#include "tests/net/ApiTestFixture.h"
#include "ui/input/AppInput.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/scenes/DialogsBuilder.h"

using namespace corvalin;
using engine::GameObject;

namespace {

class BrimtokensOfferCheckerTest : public corvalin::testing::ApiTest {
protected:
    // Builds what a claim needs around it: localised texts, the dialogs with the toast, the
    // pictures and the api. It does not log in, so that a test can make a claim before the offers
    // are there.
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        input = std::make_shared<AppInput>();
        Container::RegisterInstance<AppInput>(input);
        dialogs = BuildDialogs(GameObject::Create("NavigationRoot")->transform());
        textures->WelcomeTexture = engine::Texture2D::Create(4, 4);
        textures->FacebookConfirmTexture = engine::Texture2D::Create(4, 4);
        textures->PhoneConfirmTexture = engine::Texture2D::Create(4, 4);
        GameObject::Create("RewardsPictures")->AddComponent<BrimtokensTextureContainer>(textures);
        api = std::make_shared<SocialApi>(manager);
        Container::RegisterInstance<SocialApi>(api);
        // Claims depend on this switch, as the "money off" case below shows. The value is static,
        // which is why TearDown resets it.
        FireBaseConfiguration::OnFirebaseEvent({"money_enabled", "true"});
    }
    void TearDown() override {
        FireBaseConfiguration::ResetForTests();
        ApiTest::TearDown();
    }
    void LogIn() { LogInAndClear(*api); }
    // Reads the client's own profile, so it shows the credit applied locally after a claim.
    int Balance() const { return api->BrimtokensClient()->Profile()->earningStatus.total; }
    // Counts claims that reached the server, refused ones included.
    int Switches() const {
        int count = 0;
        for (const auto& request : server().requests()) count += request.path.find("/switch") != std::string::npos;
        return count;
    }
    std::string ToastText() const { return dialogs.toast->gameObject()->GetComponentInChildren<engine::ui::Text>()->text(); }
    std::shared_ptr<engine::Texture> ToastPicture() const {
        return dialogs.toast->gameObject()->GetComponentInChildren<engine::ui::RawImage>(true)->texture();
    }
    // Ticks until the claim's switch has been answered and a few frames more for the toast.
    void Claim(const std::string& offerId) {
        // Requests pile up over a test, so a claim is recognised by the count rising above this
        // value and not by a fixed number.
        int before = Switches();
        BrimtokensOfferChecker::CheckOffer(offerId);
        // The server may have recorded the request while its reply is still on the way; the second
        // condition waits for the transfer to end.
        EXPECT_TRUE(TickUntil([&] { return Switches() > before && engine::WebTransport::activeCount() == 0; }));
        Frames(5);
    }

    std::shared_ptr<AppInput> input;
    Dialogs dialogs;
    std::shared_ptr<BrimtokensOfferTextures> textures = std::make_shared<BrimtokensOfferTextures>();
    std::shared_ptr<SocialApi> api;
};

TEST_F(BrimtokensOfferCheckerTest, AClaimedOfferCreditsItsRewardAndToastsThreeSecondsWithItsPicture) {
    LogIn();
    Claim("corvalin-welcome");
    EXPECT_EQ(Balance(), 250);
    EXPECT_EQ(ToastText(), "Welcome to Corvalin\nYou earned coins!");
    EXPECT_EQ(ToastPicture(), textures->WelcomeTexture);
    // A third of normal speed stretches one second of animation to three.
    EXPECT_FLOAT_EQ(dialogs.toast->GetComponent<engine::Animator>()->speed(), 1.0f / 3.0f);

    // Without this pause the earlier toast would still be showing, and the check that the refused
    // claim shows nothing would fail.
    Frames(200);  // the toast has ended
    Claim("corvalin-welcome");
    EXPECT_EQ(Balance(), 250) << "a second claim is refused";
    EXPECT_EQ(dialogs.toast->queuedCount(), 0u);
    EXPECT_FALSE(dialogs.toast->GetComponent<engine::Animator>()->GetBool(Toast::SHOW)) << "nothing shown";

    Claim("corvalin-confirm-phone");
    // The phone offer pays 75: 250 + 75 = 325.
    EXPECT_EQ(Balance(), 325);
    EXPECT_EQ(ToastText(), "Confirm your phone number\nYou earned coins!");
    // SetUp does fill PhoneConfirmTexture, so null here shows that the toast leaves it unused. It
    // also shows that the welcome picture of the earlier toast was removed.
    EXPECT_EQ(ToastPicture(), nullptr) << "the phone offer has no picture here";

    Frames(200);
    Claim("corvalin-confirm-facebook");
    // The claim was sent, as Claim waits for a switch request, but the server refused it and the
    // balance stays.
    EXPECT_EQ(Balance(), 325) << "no Facebook login linked yet";
    // Links the provider directly through the API, after which the same claim is accepted and pays
    // 100: 325 + 100 = 425.
    auto link = manager->Post("v2/users/me/providers")->SetAuthType(AuthType::Token);
    link->AddParameter("name", std::string("facebook"))->AddParameter("token", std::string("fb-dev-token"));
    ASSERT_TRUE(Send(link).IsSuccess());
    Claim("corvalin-confirm-facebook");
    EXPECT_EQ(Balance(), 425);
    EXPECT_EQ(ToastText(), "Link your Facebook account\nYou earned coins!");
    EXPECT_EQ(ToastPicture(), textures->FacebookConfirmTexture);
}

TEST_F(BrimtokensOfferCheckerTest, NothingIsClaimedOfflineWithMoneyOffOrForAnOfferNotListed) {
    LogIn();
    struct Case {
        const char* name;
        bool money;
        bool offline;
        const char* offerId;
    };
    // Each case breaks one condition for a claim and leaves the other two in order.
    for (const Case& c : {Case{"money off", false, false, "corvalin-welcome"},
                          Case{"offline", true, true, "corvalin-welcome"},
                          Case{"not listed", true, false, "corvalin-survey-2026"}}) {
        FireBaseConfiguration::OnFirebaseEvent({"money_enabled", c.money ? "true" : "false"});
        AppState::SetWorkOffline(c.offline);
        BrimtokensOfferChecker::CheckOffer(c.offerId);
        // There is no request to wait for, so a fixed number of frames gives a wrong one time to
        // appear.
        Frames(30);
        EXPECT_EQ(Switches(), 0) << c.name;
        EXPECT_EQ(dialogs.toast->queuedCount(), 0u) << c.name;
        EXPECT_EQ(Balance(), 200) << c.name;
    }
    // The offline flag is static and would otherwise carry over into later tests.
    AppState::SetWorkOffline(false);
}

TEST_F(BrimtokensOfferCheckerTest, AClaimBeforeTheOffersArriveWaitsForThem) {
    // No login has happened yet, so the client has no offers to look the id up in.
    BrimtokensOfferChecker::CheckOffer("corvalin-welcome");
    Frames(10);
    EXPECT_EQ(Switches(), 0) << "no state yet";
    // Logging in brings the offers, and the waiting claim then goes out without a second call to
    // CheckOffer.
    ASSERT_TRUE(Settle(manager->Login()));
    EXPECT_TRUE(TickUntil([&] { return Switches() == 1; }));
    EXPECT_TRUE(TickUntil([&] { return dialogs.toast->GetComponent<engine::Animator>()->GetBool(Toast::SHOW); }));
    EXPECT_EQ(ToastText(), "Welcome to Corvalin\nYou earned coins!");
    EXPECT_EQ(ToastPicture(), textures->WelcomeTexture);
    EXPECT_EQ(Balance(), 250);
}

}  // namespace
