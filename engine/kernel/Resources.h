// Resources loaded by name from the resources folder (`resources/` in the source tree unless the
// host points elsewhere). A name may omit the file's extension, as the engine's resource names do.
// Any thread: reads only files; UnloadUnusedAssets is main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation;

class Resources {
public:
    static void SetRoot(std::string folder);
    static std::string root();

    // Path of the resource's file, or nothing. A name never leaves the resources folder.
    static std::optional<std::string> Find(const std::string& name);
    static std::optional<std::string> LoadText(const std::string& name);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& name);

    // Releases the assets (textures, meshes, materials, sprites) that nothing but the engine holds,
    // at the start of the next frame; the operation completes then.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

}  // namespace engine
