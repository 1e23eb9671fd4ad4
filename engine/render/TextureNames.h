// The GPU's texture names as they stand on this machine: a name made by the producer side of a
// texture (the Java pool's surfaces), with a size and RGBA32 pixels that the render thread writes.
// Engine textures that wrap a name (ExternalTexture) read through it and own nothing; the pixels of
// a name count once in Texture::currentTextureMemory, however many wrappers point at it.
//
// Threads: Generate, Delete and the reads from any thread (one lock); Upload only in the
// render-thread phase (GL::inRenderThreadPhase), as a GL upload needs the renderer's context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class TextureNames {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        // width x height x 4 bytes, bottom row first, as the engine's textures store them.
        std::vector<std::uint8_t> rgba;
        // Number of uploads into the name so far.
        std::uint64_t uploads = 0;
    };

    // A new name, unique in the process, from 1. With a size the name holds width x height pixels
    // (zero until the first upload); without one (0 x 0) it holds none. Sizes below 0 count as 0.
    static std::int32_t Generate(int width = 0, int height = 0);
    // Writes a whole picture into the name. A length other than width x height x 4 or an unknown
    // name is a broken contract of the caller (an assertion).
    static void Upload(std::int32_t name, std::span<const std::uint8_t> rgba);
    // Frees the name and its pixels; an unknown name is ignored.
    static void Delete(std::int32_t name);

    static bool Exists(std::int32_t name);
    // A copy of the name's size and pixels; nothing for an unknown name.
    static std::optional<Pixels> Read(std::int32_t name);
    // Number of live names.
    static std::size_t count();
};

}  // namespace engine
