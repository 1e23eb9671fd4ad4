// The asset packs the app knows: each pack's name with the SHA-256 (lowercase hex) its file must
// have. A setting, filled by the host before start-up; AssetPackManager loads only packs listed
// here and refuses a pack whose bytes have another digest. Main thread writes it before start-up;
// the main thread reads it.
#pragma once

#include <string>
#include <vector>

namespace corvalin {

struct AssetPackList {
    struct Entry {
        std::string name;
        std::string sha256;
    };

    static inline std::vector<Entry> Packs;

    // The entry of a pack name; null when the pack is not listed.
    static const Entry* Find(const std::string& name) {
        for (const Entry& entry : Packs) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Entry& entry : Packs) names.push_back(entry.name);
        return names;
    }
};

}  // namespace corvalin
