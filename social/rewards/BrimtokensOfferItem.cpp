/*
 * Builds offer objects from the server's JSON, with a default for each field that cannot be read.
 * ParseItems requires an array, applies the filter to the raw elements and passes those that
 * remain to Parse one by one.
 */
#include "social/rewards/BrimtokensOfferItem.h"

#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"
#include "social/rewards/BrimtokensConstants.h"
#include "social/rewards/MopubOfferModelData.h"

namespace corvalin {

using X = JSONNodeExtensions;

std::shared_ptr<BrimtokensOfferItem> BrimtokensOfferItem::Parse(const engine::JSONNode& json) {
    auto offer = std::make_shared<BrimtokensOfferItem>();
    offer->offerId = X::OptString(json, "offerId", "");
    offer->title = X::OptString(json, "title", "");
    offer->disclaimer = X::OptString(json, "disclaimer", "");
    offer->iconUrl = X::OptString(json, "iconUrl", "");
    offer->reward = X::OptInt(json, "reward", 0);
    offer->passiveIncome = X::OptBool(json, "passiveIncome", false);
    offer->selected = X::OptBool(json, "selected", false);
    offer->type = OfferTypes::Parse(X::OptString(json, "type", "")).value_or(OfferType::none);
    // The id decides the kind of data, not the type field, so offerId has to be read before this
    // point. Either branch sets data, and readers tell the kinds apart by a dynamic cast.
    if (offer->offerId == BrimtokensConstants::OfferMoPubId) {
        offer->data = MopubOfferModelData::Parse(json["data"]);
    } else {
        offer->data = std::make_shared<EmptyModelData>();
    }
    offer->countryCode = X::OptString(json, "countryCode", "");
    return offer;
}

BrimtokensOfferItem::List BrimtokensOfferItem::ParseItems(const engine::JSONNode& json,
                                                          const std::set<std::string>* filter) {
    RecordReader::RequireArray(json, "The offer list");
    List offers;
    for (const engine::JSONNode& element : json.Children()) {
        // The id is tested on the raw element, so a dropped one costs no parsing. A null filter
        // skips the test.
        if (filter && !filter->count(X::OptString(element, "offerId", ""))) continue;
        offers.push_back(Parse(element));
    }
    return offers;
}

}  // namespace corvalin
