/*
 * Stores header fields as an ordered list of name and value pairs, where a name may repeat and
 * keeps its spelling. Lookups scan that list and compare names without regard to ASCII case.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>

namespace engine {
namespace {
// Folds only A to Z and ignores the locale, so other bytes must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Uses the same folding as EqualsIgnoreCase, so names that differ only in case are one key in a
// map.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

void HttpHeaders::Add(std::string name, std::string value) {
    _fields.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Set(std::string name, std::string value) {
    auto first = std::find_if(_fields.begin(), _fields.end(),
                              [&](const Field& f) { return EqualsIgnoreCase(f.first, name); });
    if (first == _fields.end()) {
        Add(std::move(name), std::move(value));
        return;
    }
    // The first match keeps its position and original spelling; only its value changes. Later
    // duplicates are then erased, leaving one field of that name.
    first->second = std::move(value);
    auto rest = std::remove_if(first + 1, _fields.end(),
                               [&](const Field& f) { return EqualsIgnoreCase(f.first, name); });
    _fields.erase(rest, _fields.end());
}

void HttpHeaders::Remove(std::string_view name) {
    auto rest = std::remove_if(_fields.begin(), _fields.end(),
                               [&](const Field& f) { return EqualsIgnoreCase(f.first, name); });
    _fields.erase(rest, _fields.end());
}

bool HttpHeaders::Has(std::string_view name) const { return Get(name).has_value(); }

// Returns the first match only; a field with an empty value still counts as present, which Has
// depends on.
std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    for (const auto& field : _fields) {
        if (EqualsIgnoreCase(field.first, name)) return field.second;
    }
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& field : _fields) {
        if (EqualsIgnoreCase(field.first, name)) values.push_back(field.second);
    }
    return values;
}

std::map<std::string, std::string, CaseInsensitiveLess> HttpHeaders::Joined() const {
    std::map<std::string, std::string, CaseInsensitiveLess> joined;
    for (const auto& field : _fields) {
        auto [it, inserted] = joined.emplace(field.first, field.second);
        // Repeats are appended in list order under the first spelling: "Accept: a" then "accept:
        // b" gives "Accept" with "a, b".
        if (!inserted) it->second += ", " + field.second;
    }
    return joined;
}

}  // namespace engine
