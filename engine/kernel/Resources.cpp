/*
 * Turns a resource name into a path under a configurable root folder and reads that file whole, as
 * bytes or text. Both loaders go through Find, which checks the name before touching the disk, so
 * a refused name, an absent file and one that can't be opened give the same empty result. The root
 * is shared state behind a mutex.
 */
#include "engine/kernel/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/render/AssetRegistry.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::mutex g_rootLock;
std::string& RootRef() {
#ifdef CORVALIN_RESOURCES_DIR
    static std::string root = CORVALIN_RESOURCES_DIR;
#else
    static std::string root = "resources";
#endif
    return root;
}

// Parts are compared whole: "ui/../x" is refused, while "a..b" passes.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

void Resources::SetRoot(std::string folder) {
    std::lock_guard<std::mutex> lock(g_rootLock);
    RootRef() = std::move(folder);
}

// Returns a copy, so the caller can go on using it after the lock is released and the root
// changes.
std::string Resources::root() {
    std::lock_guard<std::mutex> lock(g_rootLock);
    return RootRef();
}

std::optional<std::string> Resources::Find(const std::string& name) {
    if (!IsSafeName(name)) return std::nullopt;
    fs::path base = fs::path(root()) / name;
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base.string();
    // Without an extension: the first file of that stem in its folder, in name order.
    fs::path folder = base.parent_path();
    // The name is kept whole, so "a.b" can match "a.b.png". If "icon" fits both icon.png and
    // icon.jpg, the smaller path, icon.jpg, wins whatever order the directory lists them in.
    std::string stem = base.filename().string();
    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (it->path().stem().string() == stem) {
            std::string candidate = it->path().string();
            if (!best || candidate < *best) best = candidate;
        }
    }
    return best;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& name) {
    auto path = Find(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    auto bytes = LoadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() { return AssetRegistry::UnloadUnusedAsync(); }

}  // namespace engine
