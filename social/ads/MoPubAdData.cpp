/*
 * Maps the advert record to and from JSON through one shared field table, so reading and writing
 * use the same member names.
 */
#include "social/ads/MoPubAdData.h"

#include "engine/json/JsonFieldSet.h"

namespace corvalin {
namespace {

const engine::JsonFieldSet<MoPubAdData>& Fields() {
    // Built on the first call and constant afterwards; C++ makes that first initialisation
    // thread-safe. The quoted names are the plug-in's JSON keys, so renaming a C++ field must
    // leave them as they are.
    static const engine::JsonFieldSet<MoPubAdData> fields = [] {
        engine::JsonFieldSet<MoPubAdData> made;
        made.Field("mainImageUrl", &MoPubAdData::mainImageUrl)
            .Field("iconImageUrl", &MoPubAdData::iconImageUrl)
            .Field("clickDestinationUrl", &MoPubAdData::clickDestinationUrl)
            .Field("callToAction", &MoPubAdData::callToAction)
            .Field("title", &MoPubAdData::title)
            .Field("text", &MoPubAdData::text)
            .Field("starRating", &MoPubAdData::starRating)
            .Field("privacyInformationIconClickThroughUrl", &MoPubAdData::privacyInformationIconClickThroughUrl)
            .Field("privacyInformationIconImageUrl", &MoPubAdData::privacyInformationIconImageUrl)
            .Field("adIndex", &MoPubAdData::adIndex);
        return made;
    }();
    return fields;
}

}  // namespace

std::optional<MoPubAdData> MoPubAdData::FromJson(std::string_view json) {
    // Starts from the defaults, which absent members keep: {"title":"A"} gives that title and
    // adIndex 0.
    MoPubAdData data;
    if (!Fields().FromJsonOverwrite(json, data)) return std::nullopt;
    return data;
}

std::string MoPubAdData::ToJson() const { return Fields().ToJson(*this); }

}  // namespace corvalin
