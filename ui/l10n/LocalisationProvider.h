// The one localisation component of the platform scene. It builds two lookups from its table, one for
// the main culture and one for the fallback culture; every text is then asked for through the static
// operations, so code needs no reference to the component. The lookups outlive the component.
// Main thread only; the lookups are not locked.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/text/CompositeFormat.h"
#include "ui/l10n/LocalisationTable.h"

namespace corvalin {

class LocalisationProvider : public engine::Component {
public:
    static constexpr const char* TAG = "LocalisationProvider";

    explicit LocalisationProvider(std::shared_ptr<LocalisationTable> table = nullptr, std::string mainLocaleTag = "RU",
                                  std::string fallbackLocaleTag = "EN");

    // The main culture's text, else the fallback's, else "". An absent key answers "".
    static std::string GetResourceString(const std::string& key);
    // GetResourceString(key) as a composite format ("{0}", "{1}" ...) over the parameters.
    static std::string GetFormatted(const std::string& key, const std::vector<std::string>& parameters);
    template <typename... Args>
    static std::string GetFormattedValues(const std::string& key, const Args&... parameters) {
        return GetFormatted(key, std::vector<std::string>{engine::CompositeFormat::ToText(parameters)...});
    }

    // Rebuilds both lookups from the table.
    void InitWithLocaleTags(const std::string& mainLocaleTag, const std::string& fallbackLocaleTag);
    bool CultureExists(const std::string& cultureTag) const;
    CultureEntry GetCulture(const std::string& cultureTag) const;

    void SetTable(std::shared_ptr<LocalisationTable> table) { _localisationTable = std::move(table); }
    const std::string& mainLocaleTag() const { return _mainLocaleTag; }
    const std::string& fallbackLocaleTag() const { return _fallbackLocaleTag; }

    void Awake() override;

private:
    std::shared_ptr<LocalisationTable> _localisationTable;
    std::string _mainLocaleTag;
    std::string _fallbackLocaleTag;
};

}  // namespace corvalin
