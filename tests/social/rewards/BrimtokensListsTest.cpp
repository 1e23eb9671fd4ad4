// The rewards tab's lists against devservices: the offers and the vendors, paged here, and the
// redeem flow from a vendor tile to the toast and the redeem event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/EventPipe.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Text.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensInfo.h"
#include "social/rewards/BrimtokensRedeemCardView.h"
#include "social/rewards/BrimtokensScreensBuilder.h"
#include "social/rewards/BrimtokensSendEmailView.h"
#include "social/rewards/ProfileBrimtokensCardListView.h"
#include "social/rewards/ProfileBrimtokensOffersListView.h"
#include "social/rewards/ProfileBrimtokensView.h"
#include "tests/social/rewards/RewardsScreenFixture.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// Collects redeem events for as long as it exists. It is registered by address, so the destructor
// must unregister it before the object goes; tests create it as a local before the first click.
struct RedeemEvents : IEventHandler<CardRedeemEvent> {
    RedeemEvents() { EventPipe::Register<CardRedeemEvent>(this); }
    ~RedeemEvents() override { EventPipe::Unregister<CardRedeemEvent>(this); }
    void OnEvent(CardRedeemEvent message) override { events.push_back(message); }
    std::vector<CardRedeemEvent> events;
};

class BrimtokensListsTest : public corvalin::testing::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        tab = BrimtokensScreensBuilder::BuildRewardsTab(GameObject::Create("ProfileWindow")->transform());
    }
    // Frames until no request is open and both lists rest (shown or failed, their fades done).
    void Settle() {
        Frames(2);  // a page asked for is noticed at the next tick
        // A failed wait returns from Settle only; the calling test goes on and fails at its later
        // checks.
        ASSERT_TRUE(TickUntil([&] {
            return engine::WebTransport::activeCount() == 0 && Resting(tab.offersList) && Resting(tab.cardList);
        }));
        Frames(2);
    }
    // An inactive list counts as resting whatever its state, so a hidden list cannot hold up
    // Settle. Error is an end state just like Ready.
    template <typename List>
    static bool Resting(const List* list) {
        const int state = list->CurrentState();
        return !list->gameObject()->activeInHierarchy() || state == SocialMenuStates::Ready ||
               state == SocialMenuStates::Error;
    }
    void Open() {
        tab.tab->Show();
        Settle();
    }
    template <typename List>
    std::vector<std::string> Titles(List* list) const {
        std::vector<std::string> titles;
        for (const auto& view : list->currentActiveItems()) titles.push_back(view->Title->text());
        return titles;
    }
    // Returns an empty text while the error holder is hidden, so an old message left in the label
    // is not taken for a current one.
    std::string ErrorText(const ErrorHandlingSettings& error) const {
        return error.ErrorDataHolder->activeSelf() ? error.ErrorText->text() : std::string();
    }
    // The vendor tile `place` (from 1) of the page shown.
    void ClickVendor(std::size_t place) {
        // A place of 0 wraps round to a huge unsigned number and fails here as well, before the
        // index is used.
        ASSERT_LT(place - 1, tab.cardList->currentActiveItems().size());
        tab.cardList->currentActiveItems()[place - 1]->Button->InvokeClick();
        Settle();
    }

    BrimtokensScreens tab;
};

// Five gift cards and four charities at four a page give pages of 4, 4 and 1. The second page
// starts with the fifth gift card, so the two kinds share one sequence and do not each start a new
// page.
TEST_F(BrimtokensListsTest, NineVendorsMakeThreePagesOfGiftCardsThenCharities) {
    Open();
    ProfileBrimtokensCardListView* vendors = tab.cardList;
    EXPECT_EQ(Titles(vendors), (std::vector<std::string>{"Bookhaven gift card", "Nordmode gift card",
                                                         "Pixelvault gift card", "Tunewell gift card"}));
    EXPECT_EQ(vendors->totalPages(), 3);
    // The loading text is faded out by its alpha once the page is shown.
    EXPECT_EQ(vendors->loadingText()->color().a, 0.0f);
    vendors->pages()->NextPage();
    Settle();
    EXPECT_EQ(Titles(vendors), (std::vector<std::string>{"Appmarket gift card", "Clearwater donation",
                                                         "Green Canopy donation", "Open Shelves donation"}));
    EXPECT_EQ(vendors->totalPages(), 3);
    vendors->pages()->NextPage();
    Settle();
    EXPECT_EQ(Titles(vendors), (std::vector<std::string>{"Harbour Light donation"}));
    EXPECT_EQ(vendors->totalPages(), 3) << "whichever page is loaded";
}

TEST_F(BrimtokensListsTest, EmptyListsShowNothingToShowAndOffersPageByFour) {
    // Both kinds are present but empty, which must give the message and not an empty page.
    Script("GET", "brim-tokens/redeem/vendors", 200, R"({"giftcard": [], "charity": []})");
    // Exactly four offers, to show that a full page does not add an empty second one. The later
    // three leave out the disclaimer and the icon.
    Script("GET", "brim-tokens/offers", 200, R"([{"offerId": "corvalin-welcome", "title": "Welcome",
        "disclaimer": "Once", "reward": 50, "iconUrl": ""}, {"offerId": "corvalin-confirm-phone", "title": "Phone",
        "reward": 75}, {"offerId": "corvalin-confirm-facebook", "title": "Facebook", "reward": 100},
        {"offerId": "vr-player-native-mopub", "title": "Adverts", "reward": 1}])");
    Open();
    EXPECT_EQ(ErrorText(tab.cardList->errorHandlingSettings()), "Nothing to show");
    ProfileBrimtokensOffersListView* offers = tab.offersList;
    EXPECT_EQ(offers->totalPages(), 1) << "4 offers";
    EXPECT_EQ(Titles(offers), (std::vector<std::string>{"Welcome", "Phone", "Facebook", "Adverts"}));
    BrimtokensOffersView* first = offers->currentActiveItems()[0].get();
    EXPECT_EQ(first->gameObject()->name(), "(BrimtokensOffersView)[corvalin-welcome]");
    EXPECT_EQ(first->Description->text(), "Once");
    EXPECT_EQ(first->Reward->text(), "50");

    tab.tab->Hide();
    // Scripted between Hide and Open, because showing the tab again loads the lists anew.
    Script("GET", "brim-tokens/offers", 200, "[]");
    Open();
    EXPECT_EQ(ErrorText(offers->errorHandlingSettings()), "Nothing to show");

    tab.tab->Hide();
    Open();  // the fixture's 4 known offers and an unknown one
    EXPECT_EQ(offers->totalPages(), 1);
    tab.tab->Hide();
    // Unknown offers are dropped, so the fifth entry repeats a known id; both copies count, giving
    // a page of 4 and a page of 1.
    Script("GET", "brim-tokens/offers", 200, R"([{"offerId": "corvalin-welcome"}, {"offerId": "corvalin-welcome"},
        {"offerId": "corvalin-confirm-phone"}, {"offerId": "corvalin-confirm-facebook"},
        {"offerId": "vr-player-native-mopub"}])");
    Open();
    EXPECT_EQ(offers->totalPages(), 2) << "5 offers";
    EXPECT_EQ(offers->currentActiveItems().size(), 4u);

    tab.tab->Hide();
    Script("GET", "brim-tokens/redeem/vendors", 503, R"({"error":"busy"})");
    Open();
    // A failed load puts the failure text, beginning with its status code, in the same place as
    // the message for an empty list.
    EXPECT_EQ(ErrorText(tab.cardList->errorHandlingSettings()).rfind("503: ", 0), 0u);
}

TEST_F(BrimtokensListsTest, AGiftCardRedeemedToAnAddressToastsPostsTheEventAndTheBlockShowsTheBalance) {
    // Must exist before the send button is clicked, as events posted earlier would be missed.
    RedeemEvents redeemed;
    tab.info->gameObject()->SetActive(true);
    Open();
    ClickVendor(2);  // Nordmode: 10, 20 and 50 EUR
    EXPECT_FALSE(tab.cardList->content()->activeSelf());
    BrimtokensRedeemCardView* cards = tab.redeemCardView;
    ASSERT_TRUE(cards->gameObject()->activeSelf());
    EXPECT_EQ(cards->vendorName()->text(), "Nordmode");
    ASSERT_TRUE(TickUntil([&] { return cards->CardImage()->texture() != nullptr; })) << "the vendor's icon";
    ASSERT_EQ(cards->buttons().size(), 3u);
    cards->buttons()[0]->button()->InvokeClick();

    BrimtokensSendEmailView* form = tab.sendEmailView;
    EXPECT_FALSE(cards->gameObject()->activeSelf());
    ASSERT_TRUE(form->gameObject()->activeSelf());
    // The form starts with the address of the login's profile, or empty if there is no profile.
    EXPECT_EQ(form->emailField()->Text(), manager->Profile() ? manager->Profile()->email : "");
    form->emailField()->SetText("viewer@example.org");
    // With the log emptied, the last request checked below can only come from the send click or
    // what follows it.
    server().ClearRequests();
    form->sendButton()->InvokeClick();
    // The form closes on the click itself, before the reply is in, so the outcome can reach the
    // viewer only through the toast.
    EXPECT_FALSE(form->gameObject()->activeSelf());
    EXPECT_TRUE(tab.cardList->content()->activeSelf()) << "back to the list at once";
    Settle();

    ASSERT_FALSE(server().requests().empty());
    EXPECT_EQ(server().requests().back().path, "/api/brim-tokens/redeem/giftcard/nordmode-eu");
    // The first card costs 100 coins and is worth 10 EUR: the body carries the coins, the toast
    // the 10 EUR, and the event both. The balance goes from 200 to 100.
    EXPECT_EQ(nlohmann::json::parse(server().requests().back().body),
              (nlohmann::json{{"coins", 100}, {"confirmed", false}, {"email", "viewer@example.org"}}));
    EXPECT_EQ(ToastText(), "A gift card of 10 EUR was sent to viewer@example.org");
    ASSERT_EQ(redeemed.events.size(), 1u);
    EXPECT_EQ(redeemed.events[0].currency, 10);
    EXPECT_EQ(redeemed.events[0].coins, 100);
    EXPECT_EQ(redeemed.events[0].vendorId, "nordmode-eu");
    EXPECT_EQ(redeemed.events[0].email, "viewer@example.org");
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(tab.info->coinsCount()->text(), "100");
}

TEST_F(BrimtokensListsTest, ACharityRedeemARefusalAndAFailureAreToastedAndLeavingTheTabReturnsToTheList) {
    RedeemEvents redeemed;
    Open();
    // The charities begin on page two, after Appmarket, so place 2 there is Clearwater.
    tab.cardList->pages()->NextPage();
    Settle();
    // Takes a vendor place on the page now shown and its first card. Sending returns to the list
    // on the same page, so the next call can use the same place.
    auto redeemFirst = [&](std::size_t vendor) {
        ClickVendor(vendor);
        tab.redeemCardView->buttons()[0]->button()->InvokeClick();
        tab.sendEmailView->emailField()->SetText("viewer@example.org");
        tab.sendEmailView->sendButton()->InvokeClick();
        Settle();
    };
    redeemFirst(2);  // Clearwater: 5 USD for 50 coins
    EXPECT_EQ(ToastText(), "Thank you! Your coins were donated");
    ASSERT_EQ(redeemed.events.size(), 1u);
    EXPECT_EQ(redeemed.events[0].vendorType, VendorType::charity);
    // 200 coins less the 50 donated.
    EXPECT_EQ(Balance(), 150);

    Frames(120);
    // Status 200 with success false is a refusal and gives a fixed text; the 500 scripted later is
    // a failure, whose toast carries the status code.
    Script("POST", "brim-tokens/redeem/charity/clearwater", 200, R"({"success": false})");
    redeemFirst(2);
    EXPECT_EQ(ToastText(), "Error: can't redeem");
    Frames(120);
    Script("POST", "brim-tokens/redeem/charity/clearwater", 500, R"({"error":"down"})");
    redeemFirst(2);
    EXPECT_EQ(ToastText().rfind("Error : 500: ", 0), 0u) << ToastText();
    // Still the one event of the accepted donation, so neither the refusal nor the failure posted
    // another.
    EXPECT_EQ(redeemed.events.size(), 1u);
    EXPECT_EQ(Balance(), 150) << "refusals and failures leave the balance";

    // Stops half-way with the address form open, then hides and shows the tab; the list must
    // return and both inner views be closed.
    ClickVendor(2);
    tab.redeemCardView->buttons()[0]->button()->InvokeClick();
    ASSERT_TRUE(tab.sendEmailView->gameObject()->activeSelf());
    tab.tab->Hide();
    Open();
    EXPECT_TRUE(tab.cardList->content()->activeSelf());
    EXPECT_FALSE(tab.sendEmailView->gameObject()->activeSelf());
    EXPECT_FALSE(tab.redeemCardView->gameObject()->activeSelf());
}

}  // namespace
