/*
 * Narrows and orders a list of JSON items by a request's parameters. The filter text is split into
 * alternatives at '|' and into conditions at ','; an item passes if all conditions of at least one
 * alternative hold. Items that pass are then searched by title, and the remainder is sorted. The
 * helpers compare values as text except for "$lt", "$gt" and the sorting of two numbers.
 */
#include "devservices/CatalogueQuery.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace devservices {
namespace {

// ParseAlternative gives each condition at least one value, possibly empty; ValueMatches relies on
// that when it calls front().
struct Condition {
    std::string key;
    std::string op;  // "", "$in", "$nin", "$lt", "$gt"
    std::vector<std::string> values;
};

// One alternative: "a:1,b:$in:x,y" -> [a = 1], [b in x, y]. A piece without ":" is one more value of
// the condition before it.
std::vector<Condition> ParseAlternative(const std::string& text) {
    std::vector<Condition> conditions;
    for (const std::string& piece : SplitQueryText(text, ',')) {
        std::size_t colon = piece.find(':');
        if (colon == std::string::npos) {
            // "a:1,2,b:$gt:5" becomes a with values 1 and 2, then b above 5. Values that come
            // before any condition are dropped.
            if (!conditions.empty() && !piece.empty()) conditions.back().values.push_back(piece);
            continue;
        }
        Condition condition;
        condition.key = piece.substr(0, colon);
        std::string rest = piece.substr(colon + 1);
        // Only a '$' right after the first colon starts an operator: "b:$gt:5" gives rest "$gt:5",
        // op "$gt" and value "5". In "a:x:y" the value is "x:y". An operator without a second
        // colon gets an empty value.
        if (!rest.empty() && rest[0] == '$') {
            std::size_t second = rest.find(':');
            condition.op = rest.substr(0, second);
            rest = second == std::string::npos ? "" : rest.substr(second + 1);
        }
        condition.values.push_back(rest);
        conditions.push_back(std::move(condition));
    }
    return conditions;
}

// Strings lose their quotes and other values use their JSON text, so the number 5 and the string
// "5" both match a filter value of 5.
std::string TextOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool ValueMatches(const nlohmann::json& member, const Condition& condition) {
    if (condition.op == "$lt" || condition.op == "$gt") {
        if (!member.is_number()) return false;
        // Only the first value is the limit, and atof reads text that is not a number as 0.
        double limit = std::atof(condition.values.front().c_str());
        return condition.op == "$lt" ? member.get<double>() < limit : member.get<double>() > limit;
    }
    std::string text = TextOf(member);
    return std::find(condition.values.begin(), condition.values.end(), text) != condition.values.end();
}

// The member at `key`, a path of object keys joined by "."; null when there is none.
const nlohmann::json* Member(const nlohmann::json& item, const std::string& key) {
    const nlohmann::json* at = &item;
    for (const std::string& step : SplitQueryText(key, '.')) {
        // Steps go through objects only, so a path that meets an array or plain value before its
        // end finds nothing.
        if (!at->is_object() || !at->contains(step)) return nullptr;
        at = &(*at)[step];
    }
    return at;
}

bool Matches(const nlohmann::json& item, const Condition& condition) {
    const nlohmann::json* found = item.is_object() ? Member(item, condition.key) : nullptr;
    // Negates the whole "$in" test, not each element, so an array passes only if it holds none of
    // the values: ["x", "y"] fails "$nin:x". A missing member passes.
    if (condition.op == "$nin") {
        if (!found) return true;
        Condition in = condition;
        in.op = "$in";
        return !Matches(item, in);
    }
    if (!found) return false;
    const nlohmann::json& member = *found;
    if (member.is_array()) {
        // One matching element is enough, so an empty array matches nothing here.
        return std::any_of(member.begin(), member.end(),
                           [&](const nlohmann::json& e) { return ValueMatches(e, condition); });
    }
    return ValueMatches(member, condition);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Two numbers compare by value, so 2 comes before 10; any other pair compares as text, with a
// missing member as "null". The key is a direct member name, not a dotted path. The contains tests
// are needed because [] on a const object must not be given an absent key.
bool Before(const nlohmann::json& a, const nlohmann::json& b, const std::string& key) {
    const nlohmann::json missing;
    const nlohmann::json& x = a.is_object() && a.contains(key) ? a[key] : missing;
    const nlohmann::json& y = b.is_object() && b.contains(key) ? b[key] : missing;
    if (x.is_number() && y.is_number()) return x.get<double>() < y.get<double>();
    return TextOf(x) < TextOf(y);
}

}  // namespace

// Keeps empty pieces and returns at least one: "a,,b" gives "a", "", "b", and empty text gives one
// empty piece.
std::vector<std::string> SplitQueryText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

nlohmann::json ApplyCatalogueQuery(const httplib::Request& req, const nlohmann::json& items) {
    std::vector<nlohmann::json> kept;
    std::vector<std::vector<Condition>> alternatives;
    if (req.has_param("filter") && !req.get_param_value("filter").empty()) {
        for (const std::string& text : SplitQueryText(req.get_param_value("filter"), '|')) {
            alternatives.push_back(ParseAlternative(text));
        }
    }
    std::string query = Lower(req.get_param_value("q"));
    for (const auto& item : items) {
        bool filtered =
            alternatives.empty() ||
            std::any_of(alternatives.begin(), alternatives.end(), [&](const std::vector<Condition>& all) {
                // all_of is true for an empty list, so an alternative without conditions, such as
                // the one after the bar in "a:1|", lets every item through.
                return std::all_of(all.begin(), all.end(), [&](const Condition& c) { return Matches(item, c); });
            });
        if (!filtered) continue;
        if (!query.empty()) {
            // An item without a title counts as having an empty one, so a search text drops it.
            std::string title = item.is_object() && item.contains("title") ? Lower(TextOf(item["title"])) : "";
            if (title.find(query) == std::string::npos) continue;
        }
        kept.push_back(item);
    }
    std::string sort = req.get_param_value("sort");
    // The trending flag only supplies a default; an explicit sort parameter wins.
    if (sort.empty() && req.get_param_value("trending") == "true") sort = "-trending";
    if (!sort.empty()) {
        bool descending = sort[0] == '-';
        std::string key = descending ? sort.substr(1) : sort;
        std::stable_sort(kept.begin(), kept.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
            // Descending order swaps the arguments instead of negating the result, so equal items
            // compare as not before each other, as stable_sort requires, and keep their list order
            // both ways.
            return descending ? Before(b, a, key) : Before(a, b, key);
        });
    }
    return nlohmann::json(kept);
}

}  // namespace devservices
