#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::size_t> g_textureMemory{0};
}  // namespace

Texture::~Texture() { Account(0); }

void Texture::Account(std::size_t bytes) {
    g_textureMemory -= _accountedBytes;
    g_textureMemory += bytes;
    _accountedBytes = bytes;
}

std::size_t Texture::currentTextureMemory() { return g_textureMemory.load(); }

}  // namespace engine
