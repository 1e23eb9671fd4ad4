// The untyped table: a map from text keys to values of a few kinds. Request bodies of the maker's API
// are built as tables and written by Tools::SerializeToJson; reply payloads are read into them by
// Tools::FromJson. Key order carries no meaning. Any thread (a plain value).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace corvalin {

// Free text that must reach a server unchanged: always written as one JSON string, never split at
// commas (payloads, comments, titles, feedback).
struct VerbatimText {
    std::string text;
    bool operator==(const VerbatimText&) const = default;
};

struct Table;
using TableList = std::vector<Table>;

// std::monostate is the absent value (a key whose value is null): it is left out when written.
using TableValue = std::variant<std::monostate, std::string, VerbatimText, std::int32_t, std::int64_t, float, double,
                                bool, std::vector<std::string>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                                std::vector<double>, std::shared_ptr<Table>, TableList>;

struct Table {
    std::map<std::string, TableValue> values;

    TableValue& operator[](const std::string& key) { return values[key]; }
    bool Contains(const std::string& key) const { return values.count(key) != 0; }
    std::size_t size() const { return values.size(); }
    const TableValue* Find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};

}  // namespace corvalin
