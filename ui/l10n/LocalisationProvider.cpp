/*
 * Keeps the texts in process-wide lookups shared by the static getters, while a component instance
 * only supplies the table and the locale tags. Awake lets the first provider of a run claim the
 * lookups and fill them through InitWithLocaleTags; the getters then read them without touching
 * the table. Before that fill, lookups answer an empty string.
 */
#include "ui/l10n/LocalisationProvider.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Runtime.h"

namespace corvalin {
namespace {

struct Lookups {
    std::unordered_map<std::string, std::string> main;
    std::unordered_map<std::string, std::string> fallback;
    bool created = false;
    bool locked = false;  // set by the first provider of the run
};

// The hook is added once per process, on first use. Its handler calls L() again, which is fine
// because hooked is already true by then. Assigning a fresh Lookups also clears locked, which is
// what lets the next run's provider in.
Lookups& L() {
    static Lookups lookups;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A reset of the engine starts a new run: the first provider of that run builds anew.
        engine::Runtime::resetting().Add([] { L() = Lookups{}; });
    }
    return lookups;
}

// Turns the two characters backslash and n, as typed in the table, into one real line break. For
// a, backslash, n, b the match is at 1, the text shrinks from 4 to 3 characters and the search
// resumes at 2, just past the inserted break.
std::string WithLineBreaks(std::string text) {
    std::size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        at += 1;
    }
    return text;
}

}  // namespace

LocalisationProvider::LocalisationProvider(std::shared_ptr<LocalisationTable> table, std::string mainLocaleTag,
                                           std::string fallbackLocaleTag)
    : _localisationTable(std::move(table)),
      _mainLocaleTag(std::move(mainLocaleTag)),
      _fallbackLocaleTag(std::move(fallbackLocaleTag)) {}

// The fallback is used only when the key is absent from main; a key present there with an empty
// text answers that empty text.
std::string LocalisationProvider::GetResourceString(const std::string& key) {
    const Lookups& lookups = L();
    if (auto it = lookups.main.find(key); it != lookups.main.end()) return it->second;
    if (auto it = lookups.fallback.find(key); it != lookups.fallback.end()) return it->second;
    return "";
}

std::string LocalisationProvider::GetFormatted(const std::string& key, const std::vector<std::string>& parameters) {
    return engine::CompositeFormat::Format(GetResourceString(key), parameters);
}

bool LocalisationProvider::CultureExists(const std::string& cultureTag) const {
    if (!_localisationTable) return false;
    for (const auto& culture : _localisationTable->CultureEntries) {
        if (culture.Key == cultureTag) return true;
    }
    return false;
}

// Returns a copy, and a default entry for an unknown tag, so ask CultureExists first to tell the
// two apart.
CultureEntry LocalisationProvider::GetCulture(const std::string& cultureTag) const {
    if (_localisationTable) {
        for (const auto& culture : _localisationTable->CultureEntries) {
            if (culture.Key == cultureTag) return culture;
        }
    }
    return {};
}

void LocalisationProvider::InitWithLocaleTags(const std::string& mainLocaleTag, const std::string& fallbackLocaleTag) {
    _mainLocaleTag = mainLocaleTag;
    _fallbackLocaleTag = fallbackLocaleTag;
    // Returns before the lookups are cleared, so texts from an earlier call stay available,
    // although the tags have already changed.
    if (!_localisationTable || _localisationTable->CultureEntries.empty()) {
        AppLog::e(TAG, "Localisation table is empty");
        return;
    }
    Lookups& lookups = L();
    std::size_t n = _localisationTable->CultureEntries.front().Values.size();
    lookups.main.clear();
    lookups.fallback.clear();
    if (!lookups.created) {
        lookups.main.reserve(n);
        lookups.fallback.reserve(n);
        lookups.created = true;
    }
    // The fallback culture is required: both lookups are empty by now, so returning here leaves
    // every key answering an empty string.
    if (!CultureExists(fallbackLocaleTag)) {
        AppLog::e(TAG, "Localisation table doesn't contain data for " + fallbackLocaleTag + " locale");
        return;
    }
    CultureEntry fallback = GetCulture(fallbackLocaleTag);
    // Main starts as the fallback, so an unknown main tag logs an error but still yields texts.
    CultureEntry main = fallback;
    if (!CultureExists(mainLocaleTag)) {
        AppLog::e(TAG, "Localisation table doesn't contain data for " + mainLocaleTag + " locale");
    } else {
        main = GetCulture(mainLocaleTag);
    }
    // Each lookup takes its own culture's entries, so a culture with fewer or reordered entries can't
    // misplace texts or read past its end.
    for (const auto& entry : main.Values) lookups.main.emplace(entry.Key, WithLineBreaks(entry.Value));
    // emplace keeps the first entry when a culture repeats a key.
    for (const auto& entry : fallback.Values) lookups.fallback.emplace(entry.Key, WithLineBreaks(entry.Value));
}

void LocalisationProvider::Awake() {
    Lookups& lookups = L();
    // The lock stays set after the first provider is destroyed, so a later one in the same run is
    // still removed, and returns before it can rebuild the lookups.
    if (lookups.locked) {
        AppLog::e(TAG, "multimple instances of localization provider detected. Duplicate deleted");
        Destroy(this);
        return;
    }
    lookups.locked = true;
    InitWithLocaleTags(_mainLocaleTag, _fallbackLocaleTag);
}

}  // namespace corvalin
