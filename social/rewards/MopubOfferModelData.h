// The data of the native-advert offer: the advert unit the native-advert plug-in is given, the
// server's pacing and the advert keywords. The unit id "NO_ADS" tells the advert loader to show no
// adverts. Main thread for data an offer of the local rewards state holds; parsing is pure.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/JSONNode.h"
#include "social/rewards/OfferData.h"
#include "social/rewards/PublisingParameters.h"

namespace corvalin {

class MopubOfferModelData final : public OfferData {
public:
    static constexpr const char* NO_ADS = "NO_ADS";

    std::string UnitId;
    PublisingParameters PublisingParams;
    std::vector<std::string> Keywords;

    // "unitId" (a non-empty string), "publishingParams" (a missing object reads 0s) and the
    // non-empty string elements of "keywords" in order (none without an array).
    static std::shared_ptr<MopubOfferModelData> Parse(const engine::JSONNode& node);
    // A new model with the unit id "NO_ADS", empty pacing and no keywords.
    static std::shared_ptr<MopubOfferModelData> NoADSData();

    // {"unitId": text, "publishingParams": {the four numbers}, "keywords": [texts]}.
    Table Serialize() const override;
};

}  // namespace corvalin
