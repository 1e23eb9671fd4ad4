/*
 * Sends the rewards requests and mirrors accepted replies into the local state object. Each
 * request that changes state captures the state current at sending, and ApplyIfCurrent compares it
 * with the current one when the reply arrives. Reads parse the reply and pass the result on;
 * writes go through SendFlag, which changes the state only when the reply's flag reads true. The
 * vendor, card and redeemed-card lists are passed to the caller without being stored.
 */
#include "social/rewards/BrimtokensAPI.h"

#include <set>

#include "core/async/AppLog.h"
#include "engine/kernel/MainThread.h"
#include "net/records/RecordReader.h"
#include "net/social/SocialRequests.h"
#include "social/rewards/BrimtokensClient.h"
#include "social/rewards/BrimtokensConstants.h"

namespace corvalin {
namespace {

using Q = SocialRequests;

constexpr const char* PROFILE_PATH = "brim-tokens/profile";
constexpr const char* OFFERS_PATH = "brim-tokens/offers";
constexpr const char* VENDORS_PATH = "brim-tokens/redeem/vendors";
constexpr const char* REDEEMED_PATH = "brim-tokens/redeem/available";
constexpr const char* ACTIVITIES_PATH = "brim-tokens/activities";

// "KIND/ID", the id as one encoded path segment.
std::string VendorPath(VendorType vendorType, const std::string& vendorId) {
    return VendorTypes::Name(vendorType) + "/" + Q::Segment(vendorId);
}

// The parameters that go out: the first of each name (a name given twice is sent once).
IBrimtokensAPI::Parameters FirstOfEachName(const IBrimtokensAPI::Parameters& parameters) {
    IBrimtokensAPI::Parameters sent;
    std::set<std::string> names;
    for (const auto& parameter : parameters) {
        // Null entries are skipped. insert reports false for a name already seen, so from "a"=1,
        // "b"=2, "a"=3 the first two are sent, in that order.
        if (parameter && names.insert(parameter->Name()).second) sent.push_back(parameter);
    }
    return sent;
}

}  // namespace

BrimtokensAPI::BrimtokensAPI(std::shared_ptr<INetworkingManager> networking)
    : AbstractSocialApiProvider(std::move(networking)) {
    // The handler holds a bare this, which the destructor's unsubscribe keeps from being called
    // after destruction. A token of 0 means there is no subscription.
    if (this->networking()) _loginToken = this->networking()->SubscribeOnLogin([this] { OnLogin(); });
}

BrimtokensAPI::~BrimtokensAPI() {
    if (networking() && _loginToken != 0) networking()->UnsubscribeOnLogin(_loginToken);
}

void BrimtokensAPI::OnLogin() {
    ENGINE_ASSERT_MAIN_THREAD();
    auto client = std::make_shared<corvalin::BrimtokensClient>();
    // Must be set before the two requests below, because each captures the current state as the
    // one its reply may fill.
    _brimtokensClient = client;
    RequestProfile([](const std::shared_ptr<BrimtokensProfileItem>&) {}, nullptr);
    RequestOffers([](const BrimtokensOfferItem::List&) {},
                  [client](const std::string& text) {
                      // This handler holds the state made by this login, so a late failure marks
                      // that state and not one made by a newer login.
                      AppLog::w(TAG, "The offers of the login failed: " + engine::Clip(text));
                      client->OnOffersUnavailable();
                  },
                  false);
}

void BrimtokensAPI::ApplyIfCurrent(const std::weak_ptr<const BrimtokensAPI>& self,
                                   const std::shared_ptr<corvalin::BrimtokensClient>& askedFor, const char* what,
                                   const Apply& apply) {
    auto api = self.lock();
    // Compares object identity, not account data, so logging in again to the same account also
    // counts as a replacement. The caller's shared pointer keeps the old state alive, so a new one
    // cannot take its address. A request sent before the first login holds null and is never
    // applied.
    if (!api || !askedFor || api->_brimtokensClient != askedFor) {
        AppLog::d(TAG, std::string("A reply for a replaced login is not applied: ") + what);
        return;
    }
    apply(*askedFor);
}

bool BrimtokensAPI::UpdateAccepted(const engine::JSONNode& reply) {
    engine::JSONNode success = reply["success"];
    if (success.IsBoolean()) return success.AsBool();
    // A text such as "TRUE" passes; a number, or a reply without the member, gives false.
    return success.IsString() && RecordReader::Lower(success.Value()) == "true";
}

bool BrimtokensAPI::StrictFlag(const engine::JSONNode& reply, const char* member) {
    // Stricter than UpdateAccepted: the text "true" gives false here.
    engine::JSONNode flag = reply[member];
    return flag.IsBoolean() && flag.AsBool();
}

void BrimtokensAPI::RequestProfile(ProfileSuccess success, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    Q::Perform(
        CreateResourceRequest(PROFILE_PATH, false),
        [self = weak_from_this(), asked = _brimtokensClient](const Responce& reply) {
            // Parsed before anything is applied, so a reply that cannot be read leaves the state
            // as it was. The state is updated before the success callback runs, which can
            // therefore read the new profile from it.
            auto profile = BrimtokensProfileItem::Parse(reply.JSON());
            ApplyIfCurrent(self, asked, "profile",
                           [&profile](corvalin::BrimtokensClient& client) { client.OnUpdateProfile(profile); });
            return profile;
        },
        [success = std::move(success)](const std::shared_ptr<BrimtokensProfileItem>& profile) {
            if (success) success(profile);
        },
        std::move(failure));
}

void BrimtokensAPI::RequestOffers(OffersSuccess success, Failure failure, bool all) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreateResourceRequest(OFFERS_PATH, false);
    // Goes out as the text "true" or "false", unlike the booleans that RedeemCard passes directly.
    request->AddParameter("all", std::string(all ? "true" : "false"));
    Q::Perform(
        request,
        [self = weak_from_this(), asked = _brimtokensClient](const Responce& reply) {
            auto offers = BrimtokensOfferItem::ParseItems(reply.JSON(), &BrimtokensConstants::AvailableOffers());
            // Capturing the offers by reference works because ApplyIfCurrent runs the change
            // before it returns.
            ApplyIfCurrent(self, asked, "offers",
                           [&offers](corvalin::BrimtokensClient& client) { client.OnUpdateOffers(offers); });
            return offers;
        },
        [success = std::move(success)](const BrimtokensOfferItem::List& offers) {
            if (success) success(offers);
        },
        std::move(failure));
}

void BrimtokensAPI::RequestAvailableCardsToRedeem(VendorsSuccess success, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    Q::Perform(
        CreateResourceRequest(VENDORS_PATH, false),
        [](const Responce& reply) { return BrimtokensRedeemCardItem::ParseItems(reply.JSON()); },
        [success = std::move(success)](const BrimtokensRedeemCardItem::Map& vendors) {
            if (success) success(vendors);
        },
        std::move(failure));
}

void BrimtokensAPI::RequestAvailableCardsForVendor(VendorType vendorType, const std::string& vendorId,
                                                   CardsSuccess onSuccess, Failure onFailure) {
    ENGINE_ASSERT_MAIN_THREAD();
    Q::Perform(
        CreateResourceRequest("brim-tokens/redeem-options/" + VendorPath(vendorType, vendorId), false),
        [](const Responce& reply) { return Card::ParseItems(reply.JSON()); },
        [onSuccess = std::move(onSuccess)](const std::vector<Card>& cards) {
            if (onSuccess) onSuccess(cards);
        },
        std::move(onFailure));
}

void BrimtokensAPI::RequestMyRedeemedCards(RedeemedSuccess success, Failure failure, std::int32_t limit,
                                           std::int32_t skip) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Paging is left to the caller: limit 20 with skip 40 asks for the third page of twenty.
    auto request = CreateResourceRequest(REDEEMED_PATH, false);
    request->AddParameter("limit", std::to_string(limit));
    request->AddParameter("skip", std::to_string(skip));
    Q::Perform(
        request, [](const Responce& reply) { return BrimtokensRedeemItem::ParseItems(reply.JSON()); },
        [success = std::move(success)](const std::vector<BrimtokensRedeemItem>& cards) {
            if (success) success(cards);
        },
        std::move(failure));
}

// The common path of the writes. A flag that reads false is not a failure: the result callback
// gets false and the state stays unchanged. The what text is kept as a bare pointer until the
// reply arrives, so it must be a string literal or live as long.
void BrimtokensAPI::SendFlag(const std::shared_ptr<INetworkingRequest>& request, const char* what,
                             std::function<bool(const engine::JSONNode&)> flag, Apply change, Result result,
                             Failure failure) {
    Q::Perform(
        request,
        [self = weak_from_this(), asked = _brimtokensClient, what, flag = std::move(flag),
         change = std::move(change)](const Responce& reply) {
            bool accepted = flag(reply.JSON());
            // Applied before the result callback, so the caller sees the changed state there. When
            // the login was replaced, the change is dropped but the caller still gets true.
            if (accepted && change) ApplyIfCurrent(self, asked, what, change);
            return accepted;
        },
        [result = std::move(result)](bool accepted) {
            if (result) result(accepted);
        },
        std::move(failure));
}

void BrimtokensAPI::UpdateProfile(const Parameters& parameters, Result result, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The same reduced list is sent and later applied, so the local state cannot take a duplicate
    // value that the server was never given.
    Parameters sent = FirstOfEachName(parameters);
    auto request = CreatePostRequest(PROFILE_PATH, false);
    // Each value is one JSON string, never split at its commas (the balance's JSON text included).
    for (const auto& parameter : sent) request->AddParameter(parameter->Name(), VerbatimText{parameter->Value()});
    SendFlag(
        request, "profile update", UpdateAccepted,
        [sent](corvalin::BrimtokensClient& client) { client.OnUpdateProfile(sent); }, std::move(result),
        std::move(failure));
}

void BrimtokensAPI::RedeemCard(VendorType vendorType, const std::string& vendorId, std::int32_t coins,
                               const std::string& email, Result result, Failure failure, bool confirmed) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreatePostRequest("brim-tokens/redeem/" + VendorPath(vendorType, vendorId), false);
    request->AddParameter("coins", coins);
    request->AddParameter("confirmed", confirmed);
    // An empty address leaves the parameter out instead of sending an empty text.
    if (!email.empty()) request->AddParameter("email", VerbatimText{email});
    // The state is told the requested coins, not an amount read from the reply, and only once the
    // reply confirms success.
    SendFlag(
        request, "redeem", [](const engine::JSONNode& reply) { return StrictFlag(reply, "success"); },
        [coins](corvalin::BrimtokensClient& client) { client.OnRedeemCard(coins); }, std::move(result),
        std::move(failure));
}

void BrimtokensAPI::SwitchOfferForCurrentUser(const std::string& offerId, Result result,
                                              std::optional<bool> override, Failure failure) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreatePostRequest("brim-tokens/offers/" + Q::Segment(offerId) + "/switch", false);
    // Unset and false differ: unset sends no parameter, while false is sent as a value.
    if (override) request->AddParameter("override", *override);
    SendFlag(
        request, "offer switch", [](const engine::JSONNode& reply) { return StrictFlag(reply, "newState"); },
        [offerId](corvalin::BrimtokensClient& client) { client.OnSwitchOfferForCurrentUser(offerId); },
        std::move(result), std::move(failure));
}

void BrimtokensAPI::TrackUserActivity(const std::string& offerId, OfferType offerType,
                                      const std::shared_ptr<const OfferData>& data, Result onSuccess,
                                      Failure onFailure) {
    ENGINE_ASSERT_MAIN_THREAD();
    auto request = CreatePostRequest(ACTIVITIES_PATH, false);
    request->AddParameter("offerId", VerbatimText{offerId});
    request->AddParameter("type", VerbatimText{OfferTypes::Name(offerType)});
    // Without data an empty table is sent, so the parameter is always present.
    request->AddParameter("data", std::make_shared<Table>(data ? data->Serialize() : Table{}));
    SendFlag(
        request, "activity", [](const engine::JSONNode& reply) { return StrictFlag(reply, "success"); }, nullptr,
        std::move(onSuccess), std::move(onFailure));
}

}  // namespace corvalin
