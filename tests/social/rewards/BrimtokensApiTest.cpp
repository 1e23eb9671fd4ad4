/*
 * Checks the rewards calls of SocialApi end to end: what is sent, how replies are read, and what
 * the logged-in user's local state holds afterwards. Login creates a fresh BrimtokensClient, which
 * then fills from a profile request and an offers request. Tests pass Result and Failed callbacks
 * that record into an Outcome, wait with Finish, and compare the server's request log with the
 * state from Client. Script replaces the server's normal answer for one request, so it has to be
 * set before the call or login that sends it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/startup/InitializationServiceLinks.h"
#include "net/social/SocialApi.h"
#include "social/rewards/BrimtokensAPI.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/MoPubAdSendData.h"
#include "social/rewards/MopubOfferModelData.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;

namespace {

// What one call ended in.
struct Outcome {
    // Counters instead of flags, so that a callback fired twice, or a success followed by a
    // failure, shows up in calls().
    int results = 0;
    int failures = 0;
    bool result = false;
    std::string failure;
    int calls() const { return results + failures; }
};

class BrimtokensApiTest : public corvalin::testing::ApiTest {
protected:
    // Does not log in, which lets the first test see the missing state and lets others script a
    // reply that the login itself will consume.
    void SetUp() override {
        ApiTest::SetUp();
        api = std::make_shared<SocialApi>(manager);
    }
    void LogIn() { LogInAndClear(*api); }
    std::shared_ptr<BrimtokensClient> Client() const { return api->BrimtokensClient(); }
    int Balance() const { return Client()->Profile()->earningStatus.total; }
    // Looks the account up by the current token, so it needs a logged-in manager; the result of
    // AccountOfToken is dereferenced unchecked.
    std::string AccountId() { return server().makerApi().AccountOfToken(manager->Token())->id; }

    // The callback holds a reference to the Outcome, which must therefore outlive the request.
    // Tests declare it before the call and wait with Finish in the same scope.
    IBrimtokensAPI::Result Result(Outcome& o) {
        return [&o](bool result) {
            ++o.results;
            o.result = result;
        };
    }
    IBrimtokensAPI::Failure Failed(Outcome& o) {
        return [&o](const std::string& text) {
            ++o.failures;
            o.failure = text;
        };
    }
    // Waits for the first callback, then runs three more frames so that a second one would still
    // be counted before the check for exactly one.
    void Finish(const Outcome& o) {
        EXPECT_TRUE(TickUntil([&] { return o.calls() > 0; }));
        Frames(3);
        EXPECT_EQ(o.calls(), 1);
    }
    // The one request the server got for the method and path (without the "/api/" prefix).
    devservices::LoggedRequest Sent(const std::string& method, const std::string& path) {
        // Counts matches over the whole log, so requests made at login count too unless the log
        // was cleared. A wrong count is only an EXPECT, since the function has to return a value;
        // with no match the caller gets an empty request.
        std::vector<devservices::LoggedRequest> found;
        for (const auto& request : server().requests()) {
            if (request.method == method && request.path == "/api/" + path) found.push_back(request);
        }
        EXPECT_EQ(found.size(), 1u) << method << " " << path;
        return found.empty() ? devservices::LoggedRequest{} : found.back();
    }
    nlohmann::json SentBody(const std::string& path) { return nlohmann::json::parse(Sent("POST", path).body); }
    void Script(const std::string& method, const std::string& path, int status, const std::string& body) {
        devservices::ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = "application/json";
        // One use only: the next request for the same path gets the server's own answer again.
        reply.times = 1;
        server().ScriptReply(method, "/api/" + path, reply);
    }

    std::shared_ptr<SocialApi> api;
};

TEST_F(BrimtokensApiTest, EveryLoginReplacesTheStateAndFillsItFromTheProfileAndTheOffers) {
    EXPECT_EQ(Client(), nullptr) << "no state before the first login";
    // Kept as a callable and asked before and after the login: null first, the advert offer later.
    // It therefore has to look the state up at each call.
    auto startUpOffer = InitializationServiceLinks::AdvertOffer(api);
    EXPECT_EQ(startUpOffer(), nullptr);
    ASSERT_TRUE(Settle(manager->Login()));
    auto first = Client();
    ASSERT_NE(first, nullptr);
    // Profile and offers arrive in separate replies after the login has settled, so both are
    // awaited before anything is compared.
    ASSERT_TRUE(TickUntil([&] { return first->MopubOffer() && !first->Profile()->id.empty(); }));
    EXPECT_EQ(first->Profile()->userId, AccountId());
    EXPECT_EQ(first->Profile()->earningStatus, (BrimtokensEarningStatus{200, 150}));
    EXPECT_TRUE(first->Profile()->adEnabled);
    std::vector<std::string> ids;
    for (const auto& offer : first->Offers()) ids.push_back(offer->offerId);
    EXPECT_EQ(ids, (std::vector<std::string>{"corvalin-welcome", "corvalin-confirm-facebook", "corvalin-confirm-phone",
                                             "vr-player-native-mopub"}))
        << "the unknown offer is dropped";
    // Compares pointers: the advert offer is the same object as the fourth list entry, not an
    // equal copy.
    EXPECT_EQ(first->MopubOffer(), first->Offers()[3]);
    // A cast to a reference throws if the data has another type, which fails the test here instead
    // of reading a wrong object.
    auto& advert = dynamic_cast<const MopubOfferModelData&>(*first->MopubOffer()->data);
    EXPECT_EQ(advert.UnitId, "dev-native-unit-01");
    EXPECT_EQ(startUpOffer(), first->MopubOffer()) << "what start-up gives the advert loader";
    EXPECT_EQ(InitializationServiceLinks::UnitIdOf(*startUpOffer()), "dev-native-unit-01");
    // The last keyword contains a comma and must stay one keyword.
    EXPECT_EQ(advert.Keywords, (std::vector<std::string>{"vr", "360 video", "travel, nature"}));
    // Has to come before the second login, whose own offers request would make two matches.
    EXPECT_EQ(Sent("GET", "brim-tokens/offers").params,
              (std::vector<std::pair<std::string, std::string>>{{"all", "false"}}));
    for (const auto& request : server().requests()) {
        if (request.path.rfind("/api/brim-tokens/", 0) == 0) {
            EXPECT_EQ(request.Header("Authorization"), "Bearer " + manager->Token()) << request.path;
        }
    }

    ASSERT_TRUE(Settle(manager->Login()));
    // The first pointer is still held, so the old state stays alive and the new one cannot reuse
    // its address.
    EXPECT_NE(Client(), first) << "a new state at every login";
    // Read before any further frames run, since the profile reply would fill the id.
    EXPECT_EQ(Client()->Profile()->id, "") << "the new state starts empty";
    EXPECT_EQ(Client()->MopubOffer(), nullptr);
    ASSERT_TRUE(TickUntil([&] { return Client()->MopubOffer() != nullptr; }));
}

TEST_F(BrimtokensApiTest, RequestsGoOutAsTheServerReadsThemWithoutSplittingTexts) {
    LogIn();
    // Six calls are started before any is awaited, so their replies must each find their own
    // callbacks.
    Outcome redeem, redeemTo, plain, forced, profile, track;
    // The empty address is left out of the body: the expected JSON below has only coins and
    // confirmed.
    api->RedeemCard(VendorType::giftcard, "nordmode-eu", 100, "", Result(redeem), Failed(redeem), false);
    // The slash in the id tests the path encoding, and the comma and space in the address test
    // that the text is sent whole.
    api->RedeemCard(VendorType::charity, "a/b", 50, "ann, lee@example.test", Result(redeemTo), Failed(redeemTo),
                    true);
    // Without an override the body is an empty object; with true it is {"override": true}.
    api->SwitchOfferForCurrentUser("corvalin-confirm-phone", Result(plain), std::nullopt, Failed(plain));
    api->SwitchOfferForCurrentUser("corvalin-confirm-facebook", Result(forced), true, Failed(forced));
    // adEnabled is given as false and then true. The body must carry "false", and the local
    // profile must end up false as well.
    api->UpdateProfile({std::make_shared<EarningsStatusProfileMutableParameter>(BrimtokensEarningStatus{120, 100}),
                        std::make_shared<AdEnableProfileMutableParameter>(false),
                        std::make_shared<AdEnableProfileMutableParameter>(true)},
                       Result(profile), Failed(profile));
    auto data = std::make_shared<MoPubAdSendData>(MopubAdAction::load, "dev-native-unit-01");
    api->TrackUserActivity("vr-player-native-mopub", OfferType::mopub, data, Result(track), Failed(track));
    for (Outcome* o : {&redeem, &redeemTo, &plain, &forced, &profile, &track}) Finish(*o);

    EXPECT_EQ(SentBody("brim-tokens/redeem/giftcard/nordmode-eu"), (nlohmann::json{{"coins", 100}, {"confirmed", false}}));
    // Searched by the raw target, because the %2F escape is what has to be checked.
    devservices::LoggedRequest encoded;
    for (const auto& request : server().requests()) {
        if (request.method == "POST" && request.target.find("/redeem/charity/") != std::string::npos) encoded = request;
    }
    EXPECT_EQ(encoded.target, "/api/brim-tokens/redeem/charity/a%2Fb") << "the id is one path segment";
    EXPECT_EQ(nlohmann::json::parse(encoded.body),
              (nlohmann::json{{"coins", 50}, {"confirmed", true}, {"email", "ann, lee@example.test"}}));
    EXPECT_EQ(redeemTo.failures, 1) << "no such vendor";
    EXPECT_EQ(SentBody("brim-tokens/offers/corvalin-confirm-phone/switch"), nlohmann::json::object());
    EXPECT_EQ(SentBody("brim-tokens/offers/corvalin-confirm-facebook/switch"), (nlohmann::json{{"override", true}}));
    // The earnings status travels as JSON text inside a string, not as a nested object, and the
    // flag is a string too.
    EXPECT_EQ(SentBody("brim-tokens/profile"),
              (nlohmann::json{{"earningsStatus", R"({"total":120,"confirmed":100})"}, {"adEnabled", "false"}}))
        << "each value one string; a name given twice goes once, with its first value";
    EXPECT_TRUE(profile.result);
    EXPECT_FALSE(Client()->Profile()->adEnabled) << "the value sent is the value kept";
    EXPECT_EQ(SentBody("brim-tokens/activities"),
              (nlohmann::json{{"offerId", "vr-player-native-mopub"},
                              {"type", "mopub"},
                              {"data", {{"action", "load"}, {"unitId", "dev-native-unit-01"}}}}));
    EXPECT_TRUE(track.result);
    int reports = 0;
    // Adds 1 for each activity whose account id matches, so reports of other accounts do not
    // disturb the count.
    for (const auto& activity : server().makerApi().rewards().activities()) reports += activity.accountId == AccountId();
    EXPECT_EQ(reports, 1) << "the report is kept for this account";

    // The last argument of RequestOffers becomes the "all" query value: true here, whereas the
    // login's own request sends false.
    Outcome all;
    api->RequestOffers([&all](const BrimtokensOfferItem::List&) { ++all.results; }, Failed(all), true);
    Finish(all);
    EXPECT_EQ(Sent("GET", "brim-tokens/offers").params,
              (std::vector<std::pair<std::string, std::string>>{{"all", "true"}}));
    for (const auto& line : AllLogText()) {
        EXPECT_EQ(line.find(manager->Token()), std::string::npos) << "a log line holds the bearer token: " << line;
    }
}

// Follows one balance: 200 at login, plus 50 for the welcome offer is 250, minus 100 for the card
// is 150. The repeated claim and the 200 coin redeem are refused and change nothing.
TEST_F(BrimtokensApiTest, RedeemsAndClaimsChangeTheLocalBalanceOnlyWhenAccepted) {
    LogIn();
    ASSERT_EQ(Balance(), 200);
    Outcome welcome, again, redeem, tooMuch;
    api->SwitchOfferForCurrentUser("corvalin-welcome", Result(welcome), std::nullopt, Failed(welcome));
    Finish(welcome);
    EXPECT_TRUE(welcome.result);
    EXPECT_EQ(Balance(), 250);
    api->SwitchOfferForCurrentUser("corvalin-welcome", Result(again), std::nullopt, Failed(again));
    Finish(again);
    EXPECT_FALSE(again.result) << "the welcome offer pays once";
    EXPECT_EQ(Balance(), 250);

    api->RedeemCard(VendorType::giftcard, "nordmode-eu", 100, "ann@example.test", Result(redeem), Failed(redeem),
                    true);
    Finish(redeem);
    EXPECT_TRUE(redeem.result);
    EXPECT_EQ(Balance(), 150);
    // The local figure is worked out on the client, so it is compared with the server's own to
    // show that they have not drifted apart.
    EXPECT_EQ(server().makerApi().rewards().Balance(AccountId()), 150);
    api->RedeemCard(VendorType::giftcard, "nordmode-eu", 200, "ann@example.test", Result(tooMuch), Failed(tooMuch),
                    true);
    Finish(tooMuch);
    EXPECT_FALSE(tooMuch.result) << "more than the balance is refused";
    EXPECT_EQ(Balance(), 150);

    std::vector<BrimtokensRedeemItem> redeemed;
    Outcome listed;
    // The list of redeemed cards is asked of a BrimtokensAPI made on the same manager, so it runs
    // under the same login.
    std::make_shared<BrimtokensAPI>(manager)->RequestMyRedeemedCards(
        [&](const std::vector<BrimtokensRedeemItem>& cards) {
            redeemed = cards;
            ++listed.results;
        },
        Failed(listed), 10, 0);
    Finish(listed);
    // Only the accepted redeem is listed; the refused one leaves no entry.
    ASSERT_EQ(redeemed.size(), 1u);
    EXPECT_EQ(redeemed[0].vendor, "nordmode-eu");
    // The amount is the card's value, 10, and not the 100 coins paid for it.
    EXPECT_EQ(redeemed[0].amount, 10);
    EXPECT_EQ(Sent("GET", "brim-tokens/redeem/available").params,
              (std::vector<std::pair<std::string, std::string>>{{"limit", "10"}, {"skip", "0"}}));
}

TEST_F(BrimtokensApiTest, TheProfileUpdateAcceptsOnlyTrueWhileTheOthersReadStrictly) {
    LogIn();
    struct Case {
        const char* reply;
        bool accepted;
    };
    // The profile update takes JSON true and the text "true" in either case. The number 1, other
    // texts, null, a missing field and a reply that is not an object count as refusals.
    const std::vector<Case> cases = {
        {R"({"success":true})", true},   {R"({"success":"true"})", true}, {R"({"success":"TRUE"})", true},
        {R"({"success":false})", false}, {R"({"success":0})", false},     {R"({"success":1})", false},
        {R"({"success":"no"})", false},  {R"({"success":"error"})", false}, {R"({"success":null})", false},
        {R"({})", false},                {R"([true])", false},
    };
    // Mirrors the value the state should hold. Each round sends the opposite, so a reply wrongly
    // accepted or refused leaves the two unequal. The three accepted rounds give false, true,
    // false; the refused ones then send true and the state must stay false.
    bool adEnabled = true;
    for (const auto& c : cases) {
        Script("POST", "brim-tokens/profile", 200, c.reply);
        Outcome o;
        api->UpdateProfile({std::make_shared<AdEnableProfileMutableParameter>(!adEnabled)}, Result(o), Failed(o));
        Finish(o);
        EXPECT_EQ(o.result, c.accepted) << c.reply;
        if (c.accepted) adEnabled = !adEnabled;
        EXPECT_EQ(Client()->Profile()->adEnabled, adEnabled) << c.reply;
    }
    // The same "true" text that the profile update accepts is a refusal for a redeem and an offer
    // switch, and the balance stays at 200.
    for (const char* path : {"brim-tokens/redeem/giftcard/nordmode-eu", "brim-tokens/offers/corvalin-welcome/switch"}) {
        Script("POST", path, 200, R"({"success":"true","newState":"true"})");
        Outcome o;
        if (std::string(path).find("redeem") != std::string::npos) {
            api->RedeemCard(VendorType::giftcard, "nordmode-eu", 100, "", Result(o), Failed(o), false);
        } else {
            api->SwitchOfferForCurrentUser("corvalin-welcome", Result(o), std::nullopt, Failed(o));
        }
        Finish(o);
        EXPECT_FALSE(o.result) << path << ": only JSON true counts";
        EXPECT_EQ(Balance(), 200) << path;
    }
}

TEST_F(BrimtokensApiTest, FailuresCarryCodeErrorAndBodyAndLeaveTheStateAlone) {
    LogIn();
    // The list as loaded at login, kept to show that neither of the two failed loads below clears
    // or replaces it.
    auto offersBefore = Client()->Offers();
    Script("GET", "brim-tokens/offers", 503, R"({"error":"maintenance"})");
    Outcome failed;
    api->RequestOffers([&failed](const BrimtokensOfferItem::List&) { ++failed.results; }, Failed(failed), false);
    Finish(failed);
    // The failure text is the status code, a colon, the error, then a line break, a space and the
    // reply body.
    EXPECT_EQ(failed.failure.rfind("503: ", 0), 0u) << failed.failure;
    EXPECT_NE(failed.failure.find("\n {\"error\":\"maintenance\"}"), std::string::npos) << failed.failure;

    // Valid JSON with status 200 but an object instead of an array: the shape alone must turn the
    // reply into a failure.
    Script("GET", "brim-tokens/offers", 200, R"({"offerId":"corvalin-welcome"})");
    Outcome shape;
    api->RequestOffers([&shape](const BrimtokensOfferItem::List&) { ++shape.results; }, Failed(shape), false);
    Finish(shape);
    EXPECT_EQ(shape.failure, "The offer list is not a JSON array.");
    EXPECT_EQ(Client()->Offers(), offersBefore) << "the state keeps its offers";

    // The same shape check for a vendor's cards: an object where a list is expected ends in the
    // failure callback.
    Script("GET", "brim-tokens/redeem-options/giftcard/pixelvault", 200, R"({"coins":1})");
    Outcome cards;
    api->RequestAvailableCardsForVendor(VendorType::giftcard, "pixelvault",
                                        [&cards](const std::vector<Card>&) { ++cards.results; }, Failed(cards));
    Finish(cards);
    EXPECT_EQ(cards.failures, 1);

    device.Network().SetConnected(false);
    AppState::SetWorkOffline(true);
    Outcome offline;
    api->RedeemCard(VendorType::giftcard, "nordmode-eu", 100, "", Result(offline), Failed(offline), false);
    Finish(offline);
    // Being offline is reported in the same layout as a server failure, with code 524 and a JSON
    // body, so callers need no separate case for it.
    EXPECT_EQ(offline.failure, "524: no internet connection\n {\"error\": \"no internet connection\"}");
    EXPECT_EQ(Balance(), 200);
}

TEST_F(BrimtokensApiTest, VendorsAndTheirCardsComeInReplyOrder) {
    LogIn();
    BrimtokensRedeemCardItem::Map vendors;
    Outcome listed;
    api->RequestAvailableCardsToRedeem(
        [&](const BrimtokensRedeemCardItem::Map& map) {
            vendors = map;
            ++listed.results;
        },
        Failed(listed));
    Finish(listed);
    // The sizes are asserted first because the checks below index up to entry 3.
    ASSERT_EQ(vendors[VendorType::giftcard].size(), 5u);
    ASSERT_EQ(vendors[VendorType::charity].size(), 4u);
    EXPECT_EQ(vendors[VendorType::giftcard][1].VendorId, "nordmode-eu");
    EXPECT_EQ(vendors[VendorType::giftcard][1].Currency, "EUR");
    EXPECT_EQ(vendors[VendorType::charity][3].VendorType, VendorType::charity);
    EXPECT_EQ(vendors[VendorType::giftcard][0].IconUrl, server().apiBaseUrl() + "brim-tokens/icons/bookhaven");

    std::vector<Card> cards;
    Outcome options;
    api->RequestAvailableCardsForVendor(
        VendorType::giftcard, "bookhaven-us",
        [&](const std::vector<Card>& list) {
            cards = list;
            ++options.results;
        },
        Failed(options));
    Finish(options);
    // The first numbers run 250, 100, 500, which is neither rising nor falling, so sorting the
    // cards would break this.
    EXPECT_EQ(cards, (std::vector<Card>{{250, 25}, {100, 10}, {500, 50}}));
}

TEST_F(BrimtokensApiTest, AReplyForAReplacedLoginIsNotApplied) {
    LogIn();
    auto asked = Client();
    devservices::ScriptedReply late;
    late.body = R"({"_id":"bt-late","earningsStatus":{"total":999,"confirmed":999}})";
    late.contentType = "application/json";
    // Long enough for the second login to finish first; the check that nothing has been delivered
    // yet confirms this order.
    late.delayMs = 3000;
    late.times = 1;
    server().ScriptReply("GET", "/api/brim-tokens/profile", late);
    std::shared_ptr<BrimtokensProfileItem> delivered;
    // No failure callback is passed; a failed request would leave delivered null and the wait
    // below would run out.
    api->RequestProfile([&](const std::shared_ptr<BrimtokensProfileItem>& p) { delivered = p; }, nullptr);
    // Lets the request go out before the new login, so that it uses up the one scripted reply and
    // the login's own profile request gets the normal one.
    Frames(2);
    ASSERT_TRUE(Settle(manager->Login()));
    EXPECT_EQ(delivered, nullptr) << "the late reply must come after the new login";
    ASSERT_TRUE(TickUntil([&] { return delivered != nullptr; }));
    EXPECT_EQ(delivered->earningStatus.total, 999) << "the caller still gets its reply";
    // Waits for the new login's profile, since its balance of 200 can only be told from the late
    // 999 once it is loaded.
    ASSERT_TRUE(TickUntil([&] { return !Client()->Profile()->id.empty(); }));
    EXPECT_NE(Client(), asked);
    EXPECT_EQ(Balance(), 200) << "one account's reply never fills the next state";
    EXPECT_EQ(asked->Profile()->earningStatus.total, 200) << "nor the replaced one";
}

TEST_F(BrimtokensApiTest, AFailedOfferLoadAtLoginGivesTheNoAdsOffer) {
    // Set before the login, because the login itself sends the offers request that has to fail.
    Script("GET", "brim-tokens/offers", 500, R"({"error":"down"})");
    ASSERT_TRUE(Settle(manager->Login()));
    ASSERT_TRUE(TickUntil([&] { return Client() && Client()->MopubOffer(); }));
    EXPECT_EQ(Client()->MopubOffer()->offerId, "NO_ADS");
    EXPECT_EQ(dynamic_cast<const MopubOfferModelData&>(*Client()->MopubOffer()->data).UnitId, "NO_ADS");
    EXPECT_EQ(InitializationServiceLinks::UnitIdOf(*InitializationServiceLinks::AdvertOffer(api)()), "NO_ADS")
        << "start-up goes on without adverts";
    // The NO_ADS offer stands only in MopubOffer; it is not added to the list of offers.
    EXPECT_TRUE(Client()->Offers().empty());
    bool logged = false;
    for (const auto& line : appLogLines) logged = logged || line.message.find("The offers of the login failed: 500") == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
