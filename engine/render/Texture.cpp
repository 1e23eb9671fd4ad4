/*
 * Keeps the running total of texture bytes, which a texture changes by replacing its own recorded
 * share.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::size_t> g_textureMemory{0};
}  // namespace

Texture::~Texture() { Account(0); }

void Texture::Account(std::size_t bytes) {
    // The old share comes out first, so going from 100 to 40 bytes lowers the total by 60.
    g_textureMemory -= _accountedBytes;
    g_textureMemory += bytes;
    _accountedBytes = bytes;
}

void Texture::AccountNameMemory(std::ptrdiff_t delta) {
    // The counter is unsigned, so a negative delta is negated and subtracted.
    if (delta >= 0) {
        g_textureMemory += static_cast<std::size_t>(delta);
    } else {
        g_textureMemory -= static_cast<std::size_t>(-delta);
    }
}

std::size_t Texture::currentTextureMemory() { return g_textureMemory.load(); }

}  // namespace engine
