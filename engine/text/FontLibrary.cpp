/*
 * Resolves font names to shared Font objects. Get tries the loaded fonts first, then takes the
 * name's file list from the catalogue, finds each file in the search path and opens it as a face.
 * The search path and the loaded fonts live in one static state, and replacing the path empties
 * the cache so that later calls look in the new folders.
 */
#include "engine/text/FontLibrary.h"

#include <filesystem>
#include <map>
#include <utility>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"

namespace engine::text {

namespace {

struct FaceFile {
    const char* fileName;
    int faceIndex;
};

// Named fonts and their faces in fallback order.
const std::map<std::string, std::vector<FaceFile>>& Catalogue() {
    // Sharing is per font name, not per file: two names that list the same file each open a face
    // of their own.
    static const std::map<std::string, std::vector<FaceFile>> catalogue = {
        {"DejaVu Sans", {{"DejaVuSans.ttf", 0}, {"wqy-microhei.ttc", 0}}},
        {"WenQuanYi Micro Hei", {{"wqy-microhei.ttc", 0}}},
    };
    return catalogue;
}

std::vector<std::string> DefaultSearchPath() {
    return {
        std::string(CORVALIN_RESOURCES_DIR) + "/fonts",
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/truetype/wqy",
    };
}

struct FontState {
    std::vector<std::string> searchPath = DefaultSearchPath();
    std::map<std::string, std::shared_ptr<Font>> loaded;
};

FontState& Current() {
    static FontState state;
    return state;
}

}  // namespace

const std::vector<std::string>& FontLibrary::SearchPath() { return Current().searchPath; }

void FontLibrary::SetSearchPath(std::vector<std::string> folders) {
    ENGINE_ASSERT_MAIN_THREAD();
    Current().searchPath = std::move(folders);
    Current().loaded.clear();
}

void FontLibrary::ResetSearchPath() { SetSearchPath(DefaultSearchPath()); }

std::string FontLibrary::FindFile(const std::string& fileName) {
    std::string searched;
    for (const std::string& folder : Current().searchPath) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        // With an error code, a missing or unreadable folder counts as "not here" instead of
        // throwing, and the search goes on to the next one.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
        searched += (searched.empty() ? "" : ", ") + folder;
    }
    throw FileNotFoundException("Font file \"" + fileName + "\" was not found in: " + searched);
}

std::shared_ptr<Font> FontLibrary::Get(const std::string& name) {
    ENGINE_ASSERT_MAIN_THREAD();
    FontState& state = Current();
    if (auto found = state.loaded.find(name); found != state.loaded.end()) return found->second;
    const auto entry = Catalogue().find(name);
    if (entry == Catalogue().end()) throw ArgumentException("Unknown font: " + name);
    std::vector<std::unique_ptr<FontFace>> faces;
    for (const FaceFile& file : entry->second) {
        // A throw here leaves before the font is cached, so a failed name is tried afresh on the
        // next call.
        faces.push_back(FontFace::Open(FindFile(file.fileName), file.faceIndex));
    }
    auto font = std::make_shared<Font>(name, std::move(faces));
    state.loaded.emplace(name, font);
    return font;
}

}  // namespace engine::text
