// The localisation table: per culture (tag compared exactly), one text per key, in the table's order.
// Made with the scenes from the resource "Localisation" (JSON: {"cultures": [{"key": tag, "values":
// {key: text, ...}}, ...]}, a format a translator can edit). A plain value; any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvalin {

struct LocalisationKeyValuePair {
    std::string Key;
    std::string Value;
};

struct CultureEntry {
    std::string Key;
    std::vector<LocalisationKeyValuePair> Values;
};

struct LocalisationTable {
    std::vector<CultureEntry> CultureEntries;

    // Reads a table from its JSON text; nothing when the text is not a table.
    static std::optional<LocalisationTable> FromJson(const std::string& text);
    // The table of the resource "Localisation"; an empty table when it is missing or broken.
    static std::shared_ptr<LocalisationTable> LoadResource(const std::string& name = "Localisation");
};

}  // namespace corvalin
