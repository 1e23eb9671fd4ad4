// The list query of the maker's catalogue paths, applied to a fixture list: "filter" conditions
// ("key:value", "key:$in:a,b", "key:$nin:a,b" (also true without the member), "key:$lt:N",
// "key:$gt:N"; a key may name a nested member as "a.b"; conditions joined by ",", alternatives by
// "|"), "q" (a title containing the text, letter case ignored), "sort" ("-key" descending, "key"
// ascending, by number or text) and "trending" = "true" (by the "trending" member, highest first,
// when no sort is given). An array member matches a value it contains. Handlers' threads; pure.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace devservices {

nlohmann::json ApplyCatalogueQuery(const httplib::Request& req, const nlohmann::json& items);

// The pieces of a query text between the separators ("a,,b" gives "a", "", "b").
std::vector<std::string> SplitQueryText(const std::string& text, char separator);

}  // namespace devservices
