// The skybox table: skyboxes by title, in the order they were added (built-in ones first, then the
// downloadable ones). Titles are unique: adding a title that is there already changes nothing.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/AbstractSkybox.h"

namespace corvalin {

class SkyboxTable {
public:
    using Entry = std::pair<std::string, std::shared_ptr<AbstractSkybox>>;

    void Reserve(std::size_t count) { _entries.reserve(count); }
    // False, and the table unchanged, when the title is taken.
    bool Add(std::string title, std::shared_ptr<AbstractSkybox> skybox) {
        if (Find(title)) return false;
        _entries.emplace_back(std::move(title), std::move(skybox));
        return true;
    }
    // Null when no entry has the title (ordinal comparison).
    std::shared_ptr<AbstractSkybox> Find(const std::string& title) const {
        for (const Entry& entry : _entries) {
            if (entry.first == title) return entry.second;
        }
        return nullptr;
    }
    bool Contains(const std::string& title) const { return Find(title) != nullptr; }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const std::vector<Entry>& entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace corvalin
