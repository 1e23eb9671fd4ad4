/*
 * Checks how the reward records are read from JSON, how they are written for the server, and how
 * the client keeps its state from them. Reading is lenient inside a record, where a member of the
 * wrong kind becomes its default, and strict about the outer shape, where a list parser throws;
 * the profile instead logs and returns defaults. The last two tests call the client's update
 * methods directly, without a server, and their order matters because each step builds on the
 * state left by the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/util/Tools.h"
#include "engine/kernel/Exceptions.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensConstants.h"
#include "social/rewards/BrimtokensRedeemCardItem.h"
#include "social/rewards/BrimtokensRedeemItem.h"
#include "social/rewards/Card.h"
#include "social/rewards/MoPubAdSendData.h"
#include "social/rewards/MopubOfferModelData.h"
#include "tests/support/EngineFixture.h"

using namespace corvalin;
using engine::JSONNode;

namespace {

// Collects the app log in memory, because for some bad input a log line is the only sign that
// something was dropped.
class RewardsRecordsTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The listener captures this fixture, so TearDown has to remove it before the object goes
        // away.
        AppLog::SetListener([this](AppLogLevel, const std::string& tag, const std::string& message) {
            appLog.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    // Parses with the filter of known offer ids. Passing nullptr as the filter, as one test does,
    // reads every element.
    static BrimtokensOfferItem::List Known(const std::string& json) {
        return BrimtokensOfferItem::ParseItems(JSONNode::Parse(json), &BrimtokensConstants::AvailableOffers());
    }
    // Gives the advert data of an offer. If the data has another type, the check fails with the
    // offer's id, and a static empty model is returned so that the caller's reference stays valid
    // and the test can go on.
    static const MopubOfferModelData& Mopub(const BrimtokensOfferItem& offer) {
        auto* data = dynamic_cast<const MopubOfferModelData*>(offer.data.get());
        EXPECT_NE(data, nullptr) << offer.offerId;
        static const MopubOfferModelData none;
        return data ? *data : none;
    }
    std::vector<std::string> appLog;
};

TEST_F(RewardsRecordsTest, TheOfferListKeepsTheKnownOffersInOrderWithTheirTypesAndData) {
    // Seven elements, of which four stay: the survey id is not in the filter, one object has no
    // id, and the last element is no object. The others keep their order from the reply.
    auto offers = Known(R"([
        {"offerId":"corvalin-survey","type":"onetime","reward":30},
        {"offerId":"corvalin-welcome","title":"Welcome","disclaimer":"once","iconUrl":"http://x/i","reward":50,
         "passiveIncome":false,"selected":true,"type":"onetime","countryCode":"DE","data":{"unitId":"ignored"}},
        {"title":"no id"},
        {"offerId":"vr-player-native-mopub","type":"Mopub","reward":"5","selected":"true",
         "data":{"unitId":"unit-7","publishingParams":{"impressionsLimitPerDay":20,"clicksLimitPerDay":5,
                 "weight":3.9,"order":"1"},"keywords":["vr","",7,null,"travel, nature"]}},
        {"offerId":"corvalin-confirm-facebook","type":"facebook"},
        {"offerId":"corvalin-confirm-phone","type":"mopub","title":"","countryCode":12},
        "not an object"
    ])");
    ASSERT_EQ(offers.size(), 4u);
    EXPECT_EQ(offers[0]->offerId, "corvalin-welcome");
    EXPECT_EQ(offers[0]->title, "Welcome");
    EXPECT_EQ(offers[0]->disclaimer, "once");
    EXPECT_EQ(offers[0]->iconUrl, "http://x/i");
    EXPECT_EQ(offers[0]->reward, 50);
    EXPECT_TRUE(offers[0]->selected);
    EXPECT_EQ(offers[0]->type, OfferType::onetime);
    EXPECT_EQ(offers[0]->countryCode, "DE");
    // The welcome offer does send a data object, but which model is built depends on the offer's
    // id, so its unitId is not read.
    EXPECT_NE(dynamic_cast<const EmptyModelData*>(offers[0]->data.get()), nullptr) << "only the advert offer reads data";
    EXPECT_TRUE(offers[0]->data->Serialize().values.empty());

    const BrimtokensOfferItem& advert = *offers[1];
    // The reply says "Mopub" and the known name is "mopub". An unknown name gives none, and the
    // offer is still kept.
    EXPECT_EQ(advert.type, OfferType::none) << "names are matched in exact letter case";
    EXPECT_EQ(advert.reward, 0) << "a number in a string is no number";
    EXPECT_FALSE(advert.selected) << "a boolean in a string is no boolean";
    EXPECT_EQ(Mopub(advert).UnitId, "unit-7");
    EXPECT_EQ(Mopub(advert).PublisingParams.ImpressionsLimitPerDay, 20);
    EXPECT_EQ(Mopub(advert).PublisingParams.ClicksLimitPerDay, 5);
    // The fraction is cut off, not rounded: 3.9 becomes 3.
    EXPECT_EQ(Mopub(advert).PublisingParams.Weight, 3);
    // Sent as the string "1", so the default 0 remains.
    EXPECT_EQ(Mopub(advert).PublisingParams.Order, 0);
    // The empty string, the number and the null are dropped. "travel, nature" stays one keyword,
    // since a comma does not split it.
    EXPECT_EQ(Mopub(advert).Keywords, (std::vector<std::string>{"vr", "travel, nature"}));

    EXPECT_EQ(offers[2]->type, OfferType::facebook);
    // The type is taken from the reply and not inferred from the id, so the phone offer can be of
    // type mopub.
    EXPECT_EQ(offers[3]->type, OfferType::mopub);
    EXPECT_EQ(offers[3]->title, "");
    EXPECT_EQ(offers[3]->countryCode, "");
}

TEST_F(RewardsRecordsTest, AnAdvertOfferWithoutDataAndListsOfOtherShapes) {
    // Without a data object the advert offer still gets an advert model with default values, so
    // readers can cast it without a special case.
    auto offers = Known(R"([{"offerId":"vr-player-native-mopub"}])");
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(Mopub(*offers[0]).UnitId, "");
    EXPECT_EQ(Mopub(*offers[0]).PublisingParams.Weight, 0);
    EXPECT_TRUE(Mopub(*offers[0]).Keywords.empty());

    EXPECT_EQ(BrimtokensOfferItem::ParseItems(JSONNode::Parse(R"([{"offerId":"x"},3])"), nullptr).size(), 2u)
        << "without a filter every element is read";
    // An object, a null and a string that merely looks like an array: the outer value must really
    // be an array.
    for (const char* body : {R"({"offerId":"corvalin-welcome"})", "null", "\"[]\""}) {
        EXPECT_THROW(Known(body), engine::FormatException) << body;
    }
    EXPECT_THROW(BrimtokensOfferItem::ParseItems(JSONNode(), nullptr), engine::FormatException) << "no JSON at all";
}

TEST_F(RewardsRecordsTest, TheProfileReadsEveryMemberOnlyFromItsOwnKind) {
    // The first profile has each member in its expected kind, the second has members of wrong
    // kinds, and the third lacks nearly all of them.
    auto profile = BrimtokensProfileItem::Parse(JSONNode::Parse(R"({
        "_id":"bt-1","userId":"dev-1","updatedTs":"1767225600000","countryCode":"DE",
        "achievements":{"redeemAllowedAchievement":true,"promocodeAchievement":"first"},
        "adEnabled":true,"location":"Berlin","birthYear":1991.7,"promocode":"CORVA",
        "earningsStatus":{"total":250,"confirmed":150},"creationDate":"2026-03-14T09:26:53.589Z"})"));
    EXPECT_EQ(profile->id, "bt-1");
    EXPECT_EQ(profile->userId, "dev-1");
    EXPECT_EQ(profile->updatedTs, "1767225600000");
    EXPECT_EQ(profile->countryCode, "DE");
    EXPECT_TRUE(profile->achievements.redeemAllowedAchievement);
    EXPECT_EQ(profile->achievements.promocodeAchievement, "first");
    EXPECT_TRUE(profile->adEnabled);
    EXPECT_EQ(profile->location, "Berlin");
    // 1991.7 is cut to 1991, as with the offer's weight.
    EXPECT_EQ(profile->birthYear, 1991);
    EXPECT_EQ(profile->promocode, "CORVA");
    // The JSON name is "earningsStatus" while the field is earningStatus; the two spellings must
    // not be aligned by accident.
    EXPECT_EQ(profile->earningStatus, (BrimtokensEarningStatus{250, 150}));
    // Milliseconds since 1970 in UTC, with the .589 of the text kept as the last three digits.
    EXPECT_EQ(profile->creationDate.time_since_epoch().count(), 1773480413589);

    auto other = BrimtokensProfileItem::Parse(JSONNode::Parse(R"({
        "_id":7,"updatedTs":1767225600000,"adEnabled":"true","birthYear":"1991","achievements":"none",
        "earningsStatus":{"total":"250"},"creationDate":"yesterday"})"));
    EXPECT_EQ(other->id, "");
    // The same digits as above, but sent as a number.
    EXPECT_EQ(other->updatedTs, "") << "taken only as a string";
    EXPECT_FALSE(other->adEnabled);
    EXPECT_EQ(other->birthYear, 0);
    EXPECT_FALSE(other->achievements.redeemAllowedAchievement);
    // The inner total is a string too, so the leniency also holds one level down.
    EXPECT_EQ(other->earningStatus, (BrimtokensEarningStatus{0, 0}));
    // A date that cannot be read gives this fixed earliest date and not the current time.
    EXPECT_EQ(other->creationDate, BrimtokensProfileItem::EARLIEST_DATE);
    EXPECT_TRUE(appLog.empty()) << "members of other kinds are defaults, not failures";

    auto missing = BrimtokensProfileItem::Parse(JSONNode::Parse(R"({"_id":"bt-2"})"));
    EXPECT_EQ(missing->earningStatus, (BrimtokensEarningStatus{0, 0}));
}

TEST_F(RewardsRecordsTest, AProfileThatIsNoObjectGivesTheDefaultsAndOneLogLine) {
    // An array, a string and an empty node. Each must still give a usable profile, so callers need
    // no null check.
    for (const JSONNode& body : {JSONNode::Parse("[1]"), JSONNode::Parse("\"profile\""), JSONNode()}) {
        // Cleared in each round, so the count of one line applies to that body alone.
        appLog.clear();
        auto profile = BrimtokensProfileItem::Parse(body);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->id, "");
        EXPECT_EQ(profile->earningStatus.total, 0);
        EXPECT_EQ(profile->creationDate, BrimtokensProfileItem::EARLIEST_DATE);
        ASSERT_EQ(appLog.size(), 1u);
        // Compares the prefix only; the text after it comes from the exception.
        EXPECT_EQ(appLog[0].rfind("BrimtokensProfileItem: BrimtokensProfileItem Parse exception : ", 0), 0u)
            << appLog[0];
    }
}

TEST_F(RewardsRecordsTest, CreationDatesAreIsoTextsInUtc) {
    struct Case {
        const char* text;
        // Negative values can mark a failure here because no listed date lies before 1970. The
        // epoch itself is 0 and counts as a valid result.
        long long ms;  // -1: does not parse
    };
    // Missing parts count as zero: a bare date is midnight, and 09:26 has 0 seconds. Digits beyond
    // milliseconds are cut, so .123456 gives 123, and .5 means 500 ms. An offset is removed to
    // reach UTC: +02:00 subtracts 7200 s (1773480413 becomes 1773473213), -0130 adds 5400 s.
    // Refused are days that do not exist, such as 29 February in 2026, hour 24, a point without
    // digits, a zone without a time, single-digit months and trailing text.
    const std::vector<Case> cases = {
        {"2026-03-14", 1773446400000},
        {"2026-03-14T09:26:53Z", 1773480413000},
        {"2026-03-14 09:26", 1773480360000},
        {"2026-03-14T09:26:53.5", 1773480413500},
        {"2026-03-14T09:26:53.123456+02:00", 1773473213123},
        {"2026-03-14T09:26:53-0130", 1773485813000},
        {"1970-01-01T00:00:00Z", 0},
        {"2026-02-29", -1},
        {"2026-13-01", -1},
        {"2026-03-14T24:00", -1},
        {"2026-03-14T09:26:53.", -1},
        {"2026-03-14Z", -1},
        {"2026-3-14", -1},
        {"14/03/2026", -1},
        {"2026-03-14T09:26:53Z trailing", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        auto parsed = BrimtokensProfileItem::ParseDateTime(c.text);
        if (c.ms < 0) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            EXPECT_TRUE(parsed.has_value()) << c.text;
            // EXPECT_TRUE does not stop the test, so the value is read only if there is one.
            if (parsed) {
                EXPECT_EQ(parsed->time_since_epoch().count(), c.ms) << c.text;
            }
        }
    }
}

TEST_F(RewardsRecordsTest, TheVendorMapAlwaysHasBothKindsAndSkipsBadElements) {
    // The reply lacks "charity" altogether, yet the key exists with an empty list, so callers can
    // look up both kinds without checking.
    auto empty = BrimtokensRedeemCardItem::ParseItems(JSONNode::Parse(R"({"giftcard": []})"));
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_TRUE(empty[VendorType::giftcard].empty());
    EXPECT_TRUE(empty[VendorType::charity].empty());
    // The map is ordered by the enum, which puts gift cards before charities when it is walked.
    EXPECT_EQ(empty.begin()->first, VendorType::giftcard);

    auto map = BrimtokensRedeemCardItem::ParseItems(JSONNode::Parse(R"({
        "giftcard":[{"vendorId":"nordmode-eu","name":"Nordmode","description":"Clothes","iconUrl":"http://i/n",
                     "currency":"EUR","vendorType":"charity"}],
        "charity":[{"vendorId":"clearwater","currency":"USD"}, 5, {"vendorId":"green-canopy","name":3}]})"));
    ASSERT_EQ(map[VendorType::giftcard].size(), 1u);
    const BrimtokensRedeemCardItem& shop = map[VendorType::giftcard][0];
    EXPECT_EQ(shop.VendorId, "nordmode-eu");
    EXPECT_EQ(shop.Name, "Nordmode");
    EXPECT_EQ(shop.Description, "Clothes");
    EXPECT_EQ(shop.IconUrl, "http://i/n");
    EXPECT_EQ(shop.Currency, "EUR");
    // The element itself claims "charity", but it stood in the "giftcard" list.
    EXPECT_EQ(shop.VendorType, VendorType::giftcard) << "the kind comes from the list";
    // The 5 between the two objects is skipped and does not end the list, so green-canopy after it
    // is still read.
    ASSERT_EQ(map[VendorType::charity].size(), 2u);
    EXPECT_EQ(map[VendorType::charity][0].VendorId, "clearwater");
    EXPECT_EQ(map[VendorType::charity][1].VendorId, "green-canopy");
    EXPECT_EQ(map[VendorType::charity][1].Name, "");
    EXPECT_EQ(map[VendorType::charity][1].VendorType, VendorType::charity);
    // One line for the one bad element, naming the list it was in. The numeric name of
    // green-canopy gives an empty string without a log line.
    ASSERT_EQ(appLog.size(), 1u);
    EXPECT_EQ(appLog[0].rfind("BrimtokensRedeemCardItem: charity parse Exception : ", 0), 0u) << appLog[0];

    // Both kinds are members of an object, so an array at the top cannot be read at all.
    EXPECT_THROW(BrimtokensRedeemCardItem::ParseItems(JSONNode::Parse("[]")), engine::FormatException);
}

TEST_F(RewardsRecordsTest, CardsAndRedeemedCardsAreReadOnePerElementInOrder) {
    auto cards = Card::ParseItems(JSONNode::Parse(
        R"([{"coins":250,"currencyEquivalent":25},{"coins":100,"currencyEquivalent":"10"},{}])"));
    // Unlike the offers, no element is dropped here: the string "10" gives 0 and the empty object
    // a card of zeros, so positions match the reply.
    EXPECT_EQ(cards, (std::vector<Card>{{250, 25}, {100, 0}, {0, 0}}));
    EXPECT_THROW(Card::ParseItems(JSONNode::Parse(R"({"coins":1})")), engine::FormatException);

    auto redeemed = BrimtokensRedeemItem::ParseItems(JSONNode::Parse(R"([
        {"amount":10,"code":"DEV-1001","vendor":"nordmode-eu","status":"released","createTs":1767225600123,
         "releasedToUserId":"dev-1","updatedTs":1767225600456},
        {"amount":"5","code":7}])"));
    ASSERT_EQ(redeemed.size(), 2u);
    EXPECT_EQ(redeemed[0].amount, 10);
    EXPECT_EQ(redeemed[0].code, "DEV-1001");
    EXPECT_EQ(redeemed[0].vendor, "nordmode-eu");
    EXPECT_EQ(redeemed[0].status, "released");
    // Milliseconds since 1970 do not fit into 32 bits, so this also checks that the field is wide
    // enough.
    EXPECT_EQ(redeemed[0].createTs, 1767225600123);
    EXPECT_EQ(redeemed[0].releasedToUserId, "dev-1");
    EXPECT_EQ(redeemed[0].updatedTs, 1767225600456);
    // A wrong kind of amount or code leaves the default, and the entry itself remains.
    EXPECT_EQ(redeemed[1].amount, 0);
    EXPECT_EQ(redeemed[1].code, "");
    EXPECT_THROW(BrimtokensRedeemItem::ParseItems(JSONNode::Parse("{}")), engine::FormatException);
}

TEST_F(RewardsRecordsTest, DataAndParametersSerialiseAsTheServerReadsThem) {
    auto advert = MopubOfferModelData::Parse(JSONNode::Parse(
        R"({"unitId":"unit, 7","publishingParams":{"impressionsLimitPerDay":20,"clicksLimitPerDay":5,"weight":3,
            "order":1},"keywords":["vr","travel, nature"]})"));
    // Parsed again before the comparison, so the expected text is the form JSONNode writes and
    // does not depend on the layout of SerializeToJson. The commas inside the unit id and the
    // keyword must survive both steps.
    EXPECT_EQ(JSONNode::Parse(Tools::SerializeToJson(advert->Serialize())).ToString(),
              R"({"keywords":["vr","travel, nature"],"publishingParams":{"clicksLimitPerDay":5,)"
              R"("impressionsLimitPerDay":20,"order":1,"weight":3},"unitId":"unit, 7"})");
    auto noAds = MopubOfferModelData::NoADSData();
    EXPECT_EQ(noAds->UnitId, "NO_ADS");
    // Compares the pointers: a shared object could be changed through one offer and so alter the
    // others.
    EXPECT_NE(noAds, MopubOfferModelData::NoADSData()) << "a new model each time";
    EXPECT_EQ(Tools::SerializeToJson(MoPubAdSendData(MopubAdAction::click, "unit-7").Serialize()),
              R"({"action":"click","unitId":"unit-7"})");

    // A parameter is a name with a value that is text in each case, whatever its type in the
    // profile.
    struct Case {
        std::shared_ptr<ProfileMutableParameter> parameter;
        const char* name;
        const char* value;
    };
    const std::vector<Case> cases = {
        {std::make_shared<AdEnableProfileMutableParameter>(false), "adEnabled", "false"},
        {std::make_shared<AdEnableProfileMutableParameter>(true), "adEnabled", "true"},
        {std::make_shared<BirthYearProfileMutableParameter>(1991), "birthYear", "1991"},
        {std::make_shared<EarningsStatusProfileMutableParameter>(BrimtokensEarningStatus{250, -3}), "earningsStatus",
         R"({"total":250,"confirmed":-3})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.parameter->Name(), c.name);
        EXPECT_EQ(c.parameter->Value(), c.value) << c.name;
    }
    // Name and Parse must be inverse to each other, with none among them, or a type would be lost
    // when written and read back.
    for (OfferType type : {OfferType::none, OfferType::mopub, OfferType::facebook}) {
        EXPECT_EQ(OfferTypes::Parse(OfferTypes::Name(type)), type);
    }
    EXPECT_EQ(VendorTypes::Name(VendorType::charity), "charity");
    EXPECT_EQ(MopubAdActions::Name(MopubAdAction::impression), "impression");
}

TEST_F(RewardsRecordsTest, TheClientDerivesTheAdvertOfferAndKeepsTheBalance) {
    // Makes offers without parsing. Leaving the unit empty gives an item with no advert data set,
    // which is needed for the bare offer below.
    auto offer = [](const std::string& id, int reward, const std::string& unit = "") {
        auto item = std::make_shared<BrimtokensOfferItem>();
        item->offerId = id;
        item->reward = reward;
        if (!unit.empty()) {
            auto data = std::make_shared<MopubOfferModelData>();
            data->UnitId = unit;
            item->data = data;
        }
        return item;
    };
    BrimtokensClient client;
    // Null means that no list has arrived yet, as opposed to the NO_ADS offer, which means that
    // there is no advert offer in it.
    EXPECT_EQ(client.MopubOffer(), nullptr);
    // The client has a profile from the start, so the balance can be read before anything was
    // loaded.
    EXPECT_EQ(client.Profile()->earningStatus.total, 0);

    client.OnUpdateOffers({offer("corvalin-welcome", 50)});
    ASSERT_NE(client.MopubOffer(), nullptr);
    // A list without an advert offer gives a substitute with reward 0 and type none, so users of
    // the offer get an object with a unit id and not null.
    EXPECT_EQ(client.MopubOffer()->offerId, "NO_ADS");
    EXPECT_EQ(client.MopubOffer()->type, OfferType::none);
    EXPECT_EQ(client.MopubOffer()->reward, 0);
    EXPECT_EQ(dynamic_cast<const MopubOfferModelData&>(*client.MopubOffer()->data).UnitId, "NO_ADS");

    auto first = offer("vr-player-native-mopub", 1, "unit-1");
    // Two offers share the advert id, with different units, to show which of them is taken.
    client.OnUpdateOffers({offer("corvalin-welcome", 50), first, offer("vr-player-native-mopub", 2, "unit-2")});
    EXPECT_EQ(client.MopubOffer(), first) << "the first advert offer, the same object as in the list";
    auto bare = offer("vr-player-native-mopub", 1);
    client.OnUpdateOffers({bare});
    EXPECT_EQ(client.MopubOffer(), bare);
    // The client puts the missing advert data into the offer it was given, so the object held by
    // the caller changes too.
    EXPECT_EQ(dynamic_cast<const MopubOfferModelData&>(*bare->data).UnitId, "NO_ADS");
    // A failed load does not overwrite an offer already known; the substitute is used only where
    // there was none, as the last test shows.
    client.OnOffersUnavailable();
    EXPECT_EQ(client.MopubOffer(), bare) << "an advert offer that came stays";

    auto profile = std::make_shared<BrimtokensProfileItem>();
    // Total 100 and confirmed 80; the steps below move the total alone.
    profile->earningStatus = {100, 80};
    profile->birthYear = 1991;
    profile->adEnabled = true;
    client.OnUpdateProfile(profile);
    client.OnUpdateOffers({offer("corvalin-welcome", 50)});
    // The reward is looked up in the current list by id, so without an entry there is no amount to
    // add.
    client.OnSwitchOfferForCurrentUser("corvalin-confirm-phone");
    EXPECT_EQ(client.Profile()->earningStatus.total, 100) << "an offer not in the list pays nothing";
    client.OnSwitchOfferForCurrentUser("corvalin-welcome");
    // The listed reward is added: 100 + 50 = 150.
    EXPECT_EQ(client.Profile()->earningStatus.total, 150);
    // The price is taken off without a lower limit: 150 - 170 = -20.
    client.OnRedeemCard(170);
    EXPECT_EQ(client.Profile()->earningStatus, (BrimtokensEarningStatus{-20, 80})) << "confirmed never moves here";

    // This overload takes single changes and not a whole profile; members that are not named, here
    // birth year and balance, keep their values.
    client.OnUpdateProfile({std::make_shared<AdEnableProfileMutableParameter>(false)});
    EXPECT_FALSE(client.Profile()->adEnabled);
    EXPECT_EQ(client.Profile()->birthYear, 1991);
    EXPECT_EQ(client.Profile()->earningStatus.total, -20);
    // Several changes in one call are applied together. The status replaces both numbers, so here
    // confirmed does change, from 80 to 6.
    client.OnUpdateProfile({std::make_shared<BirthYearProfileMutableParameter>(1985),
                            std::make_shared<EarningsStatusProfileMutableParameter>(BrimtokensEarningStatus{7, 6})});
    EXPECT_EQ(client.Profile()->birthYear, 1985);
    EXPECT_EQ(client.Profile()->earningStatus, (BrimtokensEarningStatus{7, 6}));
}

TEST_F(RewardsRecordsTest, WithoutAnyOfferListAFailedLoadGivesTheNoAdsOffer) {
    BrimtokensClient client;
    // The same call that left a known offer alone above has nothing to keep here, so it ends the
    // null state.
    client.OnOffersUnavailable();
    ASSERT_NE(client.MopubOffer(), nullptr);
    EXPECT_EQ(client.MopubOffer()->offerId, "NO_ADS");
    // The substitute is not added to the list, so the list still shows just what the server sent.
    EXPECT_TRUE(client.Offers().empty());
}

}  // namespace
