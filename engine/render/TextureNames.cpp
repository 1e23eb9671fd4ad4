/*
 * Keeps a process-wide table from integer ids to RGBA pictures in ordinary memory, guarded by one
 * mutex. Generate adds a zeroed picture, Upload overwrites it in place, Read copies it out and
 * Delete drops it. A picture's size is fixed at creation, so the bytes Generate adds to Texture's
 * memory count are the same ones Delete takes off.
 */
#include "engine/render/TextureNames.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/kernel/MainThread.h"
#include "engine/render/GL.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

struct Name {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t uploads = 0;
};

struct TextureNamesState {
    std::mutex lock;
    std::map<std::int32_t, Name> names;
    std::int32_t next = 1;
};

// Built on first use, which C++ makes thread-safe, so static initialisers elsewhere may already
// call in.
TextureNamesState& textureNamesState() {
    static TextureNamesState state;
    return state;
}

}  // namespace

std::int32_t TextureNames::Generate(int width, int height) {
    Name name;
    name.width = std::max(width, 0);
    name.height = std::max(height, 0);
    // Widened before multiplying: 30000 x 30000 x 4 is 3,600,000,000, more than a 32-bit int
    // holds.
    name.rgba.assign(static_cast<std::size_t>(name.width) * static_cast<std::size_t>(name.height) * 4, 0);
    // Taken now, because the move into the map empties the vector.
    const std::size_t bytes = name.rgba.size();
    std::int32_t id = 0;
    {
        // The inner block frees the lock before Texture is called, so the two never nest.
        std::lock_guard guard(textureNamesState().lock);
        id = textureNamesState().next++;
        textureNamesState().names.emplace(id, std::move(name));
    }
    Texture::AccountNameMemory(static_cast<std::ptrdiff_t>(bytes));
    return id;
}

void TextureNames::Upload(std::int32_t name, std::span<const std::uint8_t> rgba) {
    ENGINE_ASSERT(GL::inRenderThreadPhase(), "texture names are written only in the render-thread phase");
    std::lock_guard guard(textureNamesState().lock);
    auto found = textureNamesState().names.find(name);
    ENGINE_ASSERT(found != textureNamesState().names.end(), "upload into an unknown texture name");
    ENGINE_ASSERT(rgba.size() == found->second.rgba.size(), "upload of a picture that is not the name's size");
    std::copy(rgba.begin(), rgba.end(), found->second.rgba.begin());
    ++found->second.uploads;
}

void TextureNames::Delete(std::int32_t name) {
    std::size_t bytes = 0;
    {
        std::lock_guard guard(textureNamesState().lock);
        auto found = textureNamesState().names.find(name);
        // A repeated Delete ends here, so the bytes are subtracted only once.
        if (found == textureNamesState().names.end()) return;
        bytes = found->second.rgba.size();
        textureNamesState().names.erase(found);
    }
    Texture::AccountNameMemory(-static_cast<std::ptrdiff_t>(bytes));
}

bool TextureNames::Exists(std::int32_t name) {
    std::lock_guard guard(textureNamesState().lock);
    return textureNamesState().names.count(name) != 0;
}

std::optional<TextureNames::Pixels> TextureNames::Read(std::int32_t name) {
    std::lock_guard guard(textureNamesState().lock);
    auto found = textureNamesState().names.find(name);
    if (found == textureNamesState().names.end()) return std::nullopt;
    // The pixels are copied under the lock, so a later Upload or Delete leaves the caller's
    // picture unchanged.
    return Pixels{found->second.width, found->second.height, found->second.rgba, found->second.uploads};
}

std::size_t TextureNames::count() {
    std::lock_guard guard(textureNamesState().lock);
    return textureNamesState().names.size();
}

}  // namespace engine
