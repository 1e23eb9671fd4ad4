/*
 * Converts offer data between JSON and the tables that go into request bodies. Reading fills in a
 * default for what is absent, and the advert model leaves its pacing numbers to
 * PublisingParameters in both directions.
 */
#include "social/rewards/MoPubAdSendData.h"
#include "social/rewards/MopubOfferModelData.h"
#include "social/rewards/PublisingParameters.h"

#include "core/util/JSONNodeExtensions.h"

namespace corvalin {

using X = JSONNodeExtensions;

// The four values are passed by position and all come from OptInt, so swapping two would compile
// and silently exchange, say, the impressions and clicks limits.
PublisingParameters PublisingParameters::Parse(const engine::JSONNode& node) {
    return {X::OptInt(node, "impressionsLimitPerDay", 0), X::OptInt(node, "clicksLimitPerDay", 0),
            X::OptInt(node, "weight", 0), X::OptInt(node, "order", 0)};
}

Table PublisingParameters::Serialize() const {
    Table table;
    table["impressionsLimitPerDay"] = ImpressionsLimitPerDay;
    table["clicksLimitPerDay"] = ClicksLimitPerDay;
    table["weight"] = Weight;
    table["order"] = Order;
    return table;
}

std::shared_ptr<MopubOfferModelData> MopubOfferModelData::Parse(const engine::JSONNode& node) {
    auto data = std::make_shared<MopubOfferModelData>();
    data->UnitId = X::OptString(node, "unitId", "");
    data->PublisingParams = PublisingParameters::Parse(node["publishingParams"]);
    data->Keywords = X::ToStringArray(X::OptArray(node, "keywords")).value_or(std::vector<std::string>{});
    return data;
}

std::shared_ptr<MopubOfferModelData> MopubOfferModelData::NoADSData() {
    auto data = std::make_shared<MopubOfferModelData>();
    data->UnitId = NO_ADS;
    return data;
}

Table MopubOfferModelData::Serialize() const {
    Table table;
    // Texts go out whole: the request layer would split a plain text at its commas.
    table["unitId"] = VerbatimText{UnitId};
    // The nested table is built at this moment, so later changes to PublisingParams do not reach a
    // table already returned.
    table["publishingParams"] = std::make_shared<Table>(PublisingParams.Serialize());
    table["keywords"] = Keywords;
    return table;
}

// A click on unit "u1" gives {"action": "click", "unitId": "u1"}; an action outside the
// enumeration goes out as an empty text.
Table MoPubAdSendData::Serialize() const {
    Table table;
    table["action"] = VerbatimText{MopubAdActions::Name(Action)};
    table["unitId"] = VerbatimText{UnitId};
    return table;
}

}  // namespace corvalin
