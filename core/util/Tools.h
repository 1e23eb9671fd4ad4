// Conversions the parsers and request builders of the app lean on: JSON objects and untyped tables,
// video projection from meta tags and back, query parameters, article ids, the e-mail check.
// Any thread; GenerateArticleIdByUrl serialises its callers (see there).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/util/Table.h"
#include "engine/json/JSONNode.h"
#include "media/player/SphericalType.h"
#include "media/player/StereoVideoType.h"

namespace corvalin {

class Tools {
public:
    using ErrorCallback = std::function<void(const std::string&)>;

    // Projection and stereo layout from a video's meta tags: a later projection tag overrides an
    // earlier one; the first stereo tag ends the reading.
    static StereoVideoType GetVideoType(const std::vector<std::string>& tags, bool& isPanoramic,
                                        SphericalType& sphericalType);
    // Tags read through their text: JSON string elements keep their quotation marks.
    static StereoVideoType GetVideoType(const engine::JSONNode& tags, bool& isPanoramic, SphericalType& sphericalType);
    // 0 to 2 tags, the projection first.
    static std::vector<std::string> GetMetaTags(bool isPanoramic, StereoVideoType stereo, SphericalType spherical);

    // A text value holding a comma is written as an array of its trimmed comma-separated pieces (the
    // maker's API reads comma lists as arrays); VerbatimText is always one string. A value that fails
    // to convert is reported through onError (message, then trace) and left out.
    static std::optional<nlohmann::json> ToJsonObject(const Table* table, const ErrorCallback& onError = nullptr);
    // Compact JSON text of ToJsonObject.
    static std::string SerializeToJson(const Table& table, const ErrorCallback& onError = nullptr);
    // A JSON object into a new table, leaving out the top-level keys in `exclude`; booleans and nulls are
    // left out; arrays take the element kind of their first element.
    static Table FromJson(const engine::JSONNode& object, const std::vector<std::string>* exclude = nullptr);

    // Parameters of an address's query (before the last '#', after the first '?'). A name that repeats
    // keeps its first value.
    static std::map<std::string, std::string> GetQueryParameters(const std::string& address);

    // "article:" and 32 characters made from the MD5 digest of the address (without a leading "www.",
    // up to and including the first '#'). Addresses of any length.
    static std::string GenerateArticleIdByUrl(const std::string& address);

    static bool ValidateEmail(const std::string& text);
};

}  // namespace corvalin
