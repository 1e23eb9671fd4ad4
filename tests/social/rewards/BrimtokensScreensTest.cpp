// The rewards screens against devservices: the rewards block, the denominations view with its
// buttons and popup, and the e-mail form.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "core/events/EventPipe.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Text.h"
#include "social/rewards/AvailableCardToRedeem.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensInfo.h"
#include "social/rewards/BrimtokensRedeemCardView.h"
#include "social/rewards/BrimtokensScreensBuilder.h"
#include "social/rewards/BrimtokensSendEmailView.h"
#include "social/rewards/BrimtokensTextureContainer.h"
#include "tests/social/rewards/RewardsScreenFixture.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// Fills in just the fields the screens show or send. Name and description are derived from the id,
// so a test can tell from the text which vendor is on screen; IconUrl keeps its default.
BrimtokensRedeemCardItem Vendor(const std::string& id, const std::string& currency,
                                VendorType type = VendorType::giftcard) {
    BrimtokensRedeemCardItem vendor;
    vendor.VendorId = id;
    vendor.Name = "Vendor " + id;
    vendor.Description = "About " + id;
    vendor.Currency = currency;
    vendor.VendorType = type;
    return vendor;
}

// Builds the real screens under one tab object and drives them through their buttons. Replies come
// from the test server, or from Script where a test needs a particular body or status.
class BrimtokensScreensTest : public corvalin::testing::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        GameObject* tab = GameObject::Create("Tab");
        screens = BrimtokensScreensBuilder::Build(tab->transform(), tab->transform());
    }
    // Opens the view for the vendor and waits for its reply.
    void Open(const BrimtokensRedeemCardItem& vendor) {
        // Settled needs at least one recorded request, so older ones are cleared first; otherwise
        // it could be true before the view has sent anything.
        server().ClearRequests();
        screens.redeemCardView->Init(vendor);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after Open still run and may fail as well.
        ASSERT_TRUE(TickUntil([&] { return Settled(); }));
        Frames(2);
    }
    // An idle transport alone proves nothing, since it is also idle before the first request.
    // Together with a recorded request it means that the reply has come.
    bool Settled() const {
        return !server().requests().empty() && engine::WebTransport::activeCount() == 0;
    }
    // Joins both labels in list order, for example "USD 25/250" for 25 USD at 250 coins, so one
    // comparison covers texts and order.
    std::vector<std::string> ButtonTexts() const {
        std::vector<std::string> texts;
        for (const auto& button : screens.redeemCardView->buttons()) {
            texts.push_back(button->currencyLabel()->text() + "/" + button->coinsLabel()->text());
        }
        return texts;
    }
    // Adds up the buttons' own active flags, which paging switches; buttons on other pages stay in
    // the list but count as 0.
    int ShownButtons() const {
        int shown = 0;
        for (const auto& button : screens.redeemCardView->buttons()) shown += button->gameObject()->activeSelf();
        return shown;
    }

    BrimtokensScreens screens;
};

TEST_F(BrimtokensScreensTest, AffordableDenominationsClickAndTheOthersAreRedWithoutCollider) {
    // Set to the lower of the two prices, so that 50 tests the boundary and 51 is one coin too
    // much.
    api->BrimtokensClient()->Profile()->earningStatus.total = 50;
    Script("GET", "brim-tokens/redeem-options/giftcard/shop", 200,
           R"([{"coins": 50, "currencyEquivalent": 5}, {"coins": 51, "currencyEquivalent": 6}])");
    std::vector<RedeemCardInfo> chosen;
    // Attached before the view opens. It records selections, so a click without effect leaves the
    // vector empty.
    screens.redeemCardView->OnCardSelect.Add([&](const RedeemCardInfo& info) { chosen.push_back(info); });
    Open(Vendor("shop", "USD"));
    ASSERT_EQ(screens.redeemCardView->buttons().size(), 2u);
    AvailableCardToRedeem* exact = screens.redeemCardView->buttons()[0].get();
    AvailableCardToRedeem* above = screens.redeemCardView->buttons()[1].get();
    EXPECT_TRUE(exact->Affordable()) << "equal counts as affordable";
    EXPECT_FALSE(above->Affordable());
    EXPECT_EQ(exact->coinsLabel()->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(above->currencyLabel()->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(above->coinsLabel()->color(), (engine::Color{1, 0, 0, 1}));
    // The click is invoked on the button directly, so the check covers the handler as well as the
    // look.
    above->button()->InvokeClick();
    EXPECT_TRUE(chosen.empty()) << "a denomination out of reach does not react";
    exact->button()->InvokeClick();
    ASSERT_EQ(chosen.size(), 1u);
    // The selection carries the denomination and its vendor together, which is what the e-mail
    // form later takes in its Init.
    EXPECT_EQ(chosen[0].Card, (Card{50, 5}));
    EXPECT_EQ(chosen[0].RedeemCardItem.VendorId, "shop");
}

TEST_F(BrimtokensScreensTest, DenominationsKeepReplyOrderTheMinimumIsTheSmallestAndTwelvePageEightAndFour) {
    // Enough for the three bookhaven-us denominations, the dearest of which costs 500.
    api->BrimtokensClient()->Profile()->earningStatus.total = 1000;
    BrimtokensRedeemCardView& view = *screens.redeemCardView;
    Open(Vendor("bookhaven-us", "USD"));
    EXPECT_TRUE(view.gameObject()->activeSelf());
    EXPECT_EQ(view.vendorName()->text(), "Vendor bookhaven-us");
    // The reply order 25, 10, 50 is kept and not sorted, so the minimum of 10 below has to be
    // searched for and cannot be taken from the first button.
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"USD 25/250", "USD 10/100", "USD 50/500"}));
    EXPECT_EQ(view.minimumRedeem()->text(), "Minimum to redeem: 10 USD");
    EXPECT_FALSE(view.loadingMessage()->gameObject()->activeSelf());
    EXPECT_TRUE(view.listPage()->gameObject()->activeSelf());

    // Hiding the view is what gives the buttons back. The next opening depends on it, because
    // buttons still in use could not be taken again.
    view.gameObject()->SetActive(false);
    EXPECT_TRUE(view.buttons().empty()) << "every button goes back to the pool";
    EXPECT_EQ(view.pool()->UnrecycledCount(), 0);
    EXPECT_EQ(view.pool()->AvailableCount(), BrimtokensRedeemCardView::POOL_SIZE);

    Open(Vendor("pixelvault", "USD"));
    ASSERT_EQ(view.buttons().size(), 12u);
    // Twelve buttons at eight a page need two pages, the second with the remaining 12 - 8 = 4.
    EXPECT_EQ(view.listPage()->maxPages(), 2);
    EXPECT_EQ(ShownButtons(), 8);
    view.listPage()->NextPage();
    EXPECT_EQ(ShownButtons(), 4);
    EXPECT_EQ(view.pool()->UnrecycledCount(), 12) << "the ten copies reused and two more made";
}

TEST_F(BrimtokensScreensTest, NoDenominationsAFailureAndTheInfoPopup) {
    BrimtokensRedeemCardView& view = *screens.redeemCardView;
    // The path holds the vendor's kind and id, so the charity type passed to Vendor below must
    // match the scripted "charity/empty".
    Script("GET", "brim-tokens/redeem-options/charity/empty", 200, "[]");
    Open(Vendor("empty", "EUR", VendorType::charity));
    EXPECT_EQ(view.loadingMessage()->text(), "No cards available to redeem");
    EXPECT_TRUE(view.loadingMessage()->gameObject()->activeSelf());
    // An empty list has no smallest denomination, so the minimum label carries the same message.
    EXPECT_EQ(view.minimumRedeem()->text(), "No cards available to redeem");

    view.infoButton()->InvokeClick();
    EXPECT_TRUE(view.infoPopup()->gameObject()->activeSelf());
    EXPECT_EQ(view.infoPopup()->message()->text(), "About empty");
    view.infoPopup()->closeButton()->InvokeClick();
    EXPECT_FALSE(view.infoPopup()->gameObject()->activeSelf());
    // Opened again so that the popup is still open when the view is hidden.
    view.infoButton()->InvokeClick();
    view.gameObject()->SetActive(false);
    EXPECT_FALSE(view.infoPopup()->gameObject()->activeSelf()) << "hiding the view closes the popup";
    // The view removes its listener when hidden and adds it on opening. If it stayed, two openings
    // would leave two listeners on the button.
    EXPECT_EQ(view.infoButton()->OnButtonClick.listenerCount(), 0u);

    Script("GET", "brim-tokens/redeem-options/giftcard/down", 503, R"({"error":"busy"})");
    Open(Vendor("down", "USD"));
    // The label starts with the status code; the rest of the error text is left open by comparing
    // only the prefix.
    EXPECT_EQ(view.loadingMessage()->text().rfind("503: ", 0), 0u) << view.loadingMessage()->text();
    EXPECT_FALSE(view.listPage()->gameObject()->activeSelf());
    EXPECT_EQ(view.infoButton()->OnButtonClick.listenerCount(), 1u) << "one listener per opening";
}

TEST_F(BrimtokensScreensTest, AReplyForAnEarlierVendorDoesNotFillTheViewOpenedSince) {
    api->BrimtokensClient()->Profile()->earningStatus.total = 1000;
    BrimtokensRedeemCardView& view = *screens.redeemCardView;
    server().ClearRequests();
    // Called directly and not through Open, because Open would wait for the reply and the two
    // requests would no longer overlap.
    view.Init(Vendor("pixelvault", "USD"));
    view.gameObject()->SetActive(false);
    view.Init(Vendor("tunewell", "EUR"));
    // Waits until both requests were seen and nothing is in flight, so a late pixelvault reply has
    // had its chance to fill the view.
    ASSERT_TRUE(TickUntil([&] { return server().requests().size() >= 2 && engine::WebTransport::activeCount() == 0; }));
    Frames(2);
    // Exactly the two tunewell entries: neither replaced by nor mixed with the twelve of
    // pixelvault.
    EXPECT_EQ(ButtonTexts(), (std::vector<std::string>{"EUR 10/100", "EUR 30/300"}));
}

TEST_F(BrimtokensScreensTest, TheEmailFormSendsOnlyAnAddressAndWordsItsLabelByKind) {
    BrimtokensSendEmailView& form = *screens.sendEmailView;
    std::vector<std::pair<std::string, std::string>> sent;
    // Records the vendor id with the address, so the last check also shows which of the two Init
    // calls was in force.
    form.OnSendGiftCardOnEmail.Add(
        [&](const RedeemCardInfo& info, const std::string& email) { sent.emplace_back(info.RedeemCardItem.VendorId, email); });
    form.gameObject()->SetActive(true);
    form.sendButton()->InvokeClick();
    EXPECT_TRUE(sent.empty()) << "nothing to send before Init";

    // A charity vendor selects the donation wording, a gift card vendor the other one. The second
    // argument prefills the field.
    form.Init(RedeemCardInfo(Vendor("clearwater", "USD", VendorType::charity), Card{50, 5}), "me@example.org");
    EXPECT_EQ(form.label()->text(), "Enter your e-mail to receive the donation receipt");
    EXPECT_EQ(form.emailField()->Text(), "me@example.org");
    // A second Init on the same form replaces the card, the label and the address of the first.
    form.Init(RedeemCardInfo(Vendor("nordmode-eu", "EUR"), Card{100, 10}), "");
    EXPECT_EQ(form.label()->text(), "Enter your e-mail to receive the gift card");
    form.emailField()->SetText("not-an-address");
    form.sendButton()->InvokeClick();
    EXPECT_TRUE(sent.empty());
    // The toast needs a few frames before its text can be read.
    Frames(2);
    EXPECT_EQ(ToastText(), "Incorrect e-mail address");
    form.emailField()->SetText("me@example.org");
    form.sendButton()->InvokeClick();
    // One entry in total, so the rejected address was not sent later either, and the vendor is the
    // one from the second Init.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"nordmode-eu", "me@example.org"}}));
}

TEST_F(BrimtokensScreensTest, TheBlockShowsTheBalanceAndSwitchesEarningWithTheServer) {
    BrimtokensInfo& info = *screens.info;
    ConditionalButton& earn = *info.earnSwitch();
    // Activating the block makes it request the profile. It has to be inactive beforehand, or
    // SetActive would change nothing and no request would follow.
    auto enable = [&] {
        server().ClearRequests();
        info.gameObject()->SetActive(true);
        ASSERT_TRUE(TickUntil([&] { return Settled(); }));
        Frames(2);
    };
    enable();
    EXPECT_EQ(info.coinsCount()->text(), "200");
    EXPECT_TRUE(earn.Condition());

    // One press of the switch with its whole round trip. The button is inactive while the request
    // runs, so a second press cannot overlap it, and it becomes active again whatever the reply
    // was.
    auto click = [&] {
        server().ClearRequests();
        earn.InvokeClick();
        EXPECT_FALSE(earn.Active()) << "inactive until the reply";
        ASSERT_TRUE(TickUntil([&] { return Settled(); }));
        Frames(2);
        EXPECT_TRUE(earn.Active());
    };
    click();
    // Earning was on, so the click asks for off. The value travels as the string "false", not as a
    // JSON boolean.
    EXPECT_EQ(nlohmann::json::parse(server().requests().back().body), (nlohmann::json{{"adEnabled", "false"}}));
    EXPECT_FALSE(earn.Condition());
    EXPECT_FALSE(api->BrimtokensClient()->Profile()->adEnabled);

    // A successful status with success false: the switch was off, the click asked for on, and it
    // has to return to off.
    Script("POST", "brim-tokens/profile", 200, R"({"success": false})");
    click();
    EXPECT_FALSE(earn.Condition()) << "a refusal keeps the previous setting";

    Script("POST", "brim-tokens/profile", 500, R"({"error":"down"})");
    // Fixes the starting state, so the check after the failed request does not depend on the step
    // before.
    earn.SetCondition(false);
    click();
    EXPECT_FALSE(earn.Condition());
    Frames(2);
    EXPECT_EQ(ToastText().rfind("Earn money request failed : 500: ", 0), 0u) << ToastText();

    // A redeem elsewhere: the block shows the lowered balance of the current state.
    api->BrimtokensClient()->OnRedeemCard(120);
    // The client's balance was lowered first, 200 - 120 = 80. The event makes the block read it
    // again, so posting it before OnRedeemCard would show the old number.
    EventPipe::Post(CardRedeemEvent{"me@example.org", 10, "nordmode-eu", 120, VendorType::giftcard});
    EXPECT_EQ(info.coinsCount()->text(), "80");

    info.gameObject()->SetActive(false);
    // Lets the toast of the failed click run out, so that the next message is not held up behind
    // it.
    Frames(200);
    Script("GET", "brim-tokens/profile", 503, R"({"error":"busy"})");
    // Switched on beforehand so that the off state expected below must come from the failed
    // profile request.
    earn.SetCondition(true);
    enable();
    // The old balance of 80 is not kept when the profile cannot be loaded.
    EXPECT_EQ(info.coinsCount()->text(), "0");
    EXPECT_FALSE(earn.Condition());
    Frames(2);
    EXPECT_EQ(ToastText().rfind("Request profile failed : 503: ", 0), 0u) << ToastText();
}

}  // namespace

namespace {

// Needs no server or login, so it uses the plain engine fixture.
class BrimtokensOfferPicturesTest : public corvalin::testing::EngineTest {};

// Checks the pictures the scene builder supplies itself, whereas other tests hand the container
// textures of their own.
TEST_F(BrimtokensOfferPicturesTest, TheSceneGivesTheOfferToastsThreePictures) {
    BrimtokensTextureContainer* built = BrimtokensScreensBuilder::BuildOfferPictures(GameObject::Create("Root")->transform());
    ASSERT_EQ(BrimtokensTextureContainer::Instance(), built) << "the claims find the scene's container";
    // A set drops duplicates, so a size of three proves that the pictures differ. A single null
    // would still count as an entry, hence the separate check.
    std::set<engine::Texture2D*> pictures{built->WelcomeTexture().get(), built->FacebookConfirmTexture().get(),
                                          built->PhoneConfirmTexture().get()};
    EXPECT_EQ(pictures.size(), 3u);
    EXPECT_FALSE(pictures.count(nullptr));
}

}  // namespace
