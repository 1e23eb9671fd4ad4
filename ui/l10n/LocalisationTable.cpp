/*
 * Turns the localisation JSON into culture entries. LoadResource fetches the text and hands it to
 * FromJson, which refuses a wrong outer shape but skips bad entries one by one.
 */
#include "ui/l10n/LocalisationTable.h"

#include <nlohmann/json.hpp>

#include "engine/kernel/Resources.h"

namespace corvalin {

std::optional<LocalisationTable> LocalisationTable::FromJson(const std::string& text) {
    // ordered_json keeps the translator's order of keys.
    auto root = nlohmann::ordered_json::parse(text, nullptr, false);
    // Parsing runs with exceptions off, so malformed text arrives as a discarded value. The
    // contains test must precede the index, which would insert a missing key.
    if (root.is_discarded() || !root.is_object() || !root.contains("cultures") || !root["cultures"].is_array()) {
        return std::nullopt;
    }
    LocalisationTable table;
    for (const auto& culture : root["cultures"]) {
        if (!culture.is_object() || !culture.contains("key") || !culture["key"].is_string()) continue;
        CultureEntry entry{culture["key"].get<std::string>(), {}};
        // A culture without a values object is still kept, with no texts.
        if (culture.contains("values") && culture["values"].is_object()) {
            for (auto it = culture["values"].begin(); it != culture["values"].end(); ++it) {
                // A number or null here drops that key alone.
                if (it.value().is_string()) entry.Values.push_back({it.key(), it.value().get<std::string>()});
            }
        }
        table.CultureEntries.push_back(std::move(entry));
    }
    return table;
}

std::shared_ptr<LocalisationTable> LocalisationTable::LoadResource(const std::string& name) {
    auto text = engine::Resources::LoadText(name);
    auto table = text ? FromJson(*text) : std::nullopt;
    return std::make_shared<LocalisationTable>(table ? std::move(*table) : LocalisationTable{});
}

}  // namespace corvalin
