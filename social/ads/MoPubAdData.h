// One native advert as the plug-in describes it: a JSON object whose member names are the field
// names. A missing member leaves its field at the default (an empty text stands for the plug-in's
// null; 0 for the index). Any thread: a plain value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvalin {

struct MoPubAdData {
    std::string mainImageUrl;
    std::string iconImageUrl;
    std::string clickDestinationUrl;
    std::string callToAction;
    std::string title;
    std::string text;
    std::string starRating;  // not shown
    std::string privacyInformationIconClickThroughUrl;  // not used
    std::string privacyInformationIconImageUrl;  // the text "null" when there is none
    std::int32_t adIndex = 0;  // the plug-in's index, passed back with every report

    // The record of the plug-in's text; nothing when the text is not a JSON object. Members of the
    // wrong kind, and an index outside 32 bits, keep their defaults. Any thread.
    static std::optional<MoPubAdData> FromJson(std::string_view json);
    std::string ToJson() const;

    friend bool operator==(const MoPubAdData&, const MoPubAdData&) = default;
};

}  // namespace corvalin
