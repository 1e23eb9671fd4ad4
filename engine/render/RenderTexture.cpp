/*
 * Keeps a render target's parameters and its share of the texture memory total. Construction and
 * Create() enter the computed storage size in that total, Release() takes it out, and ReadPixels()
 * looks up the picture through the last drawn name, whatever the state of the storage.
 */
#include "engine/render/RenderTexture.h"

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : _depth(depth), _format(format) {
    SetSize(width, height);
    Create();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        throw ArgumentOutOfRangeException("RenderTexture size " + std::to_string(width) + " x " +
                                          std::to_string(height) + " is out of range");
    }
    return Register(new RenderTexture(width, height, depth, format));
}

// Bytes per pixel are colour plus depth bits / 8: DefaultHDR with depth 24 takes 8 + 3 = 11, so
// 1024 x 1024 counts 11,534,336 bytes. The Depth format counts its depth bits alone.
std::size_t RenderTexture::StorageBytes() const {
    std::size_t colour = 4;
    switch (_format) {
        case RenderTextureFormat::DefaultHDR:
        case RenderTextureFormat::ARGBHalf: colour = 8; break;
        case RenderTextureFormat::R8: colour = 1; break;
        case RenderTextureFormat::Depth: colour = 0; break;
        default: break;
    }
    std::size_t depthBytes = static_cast<std::size_t>(_depth > 0 ? _depth : 0) / 8;
    return static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * (colour + depthBytes);
}

bool RenderTexture::Create() {
    if (!IsAlive()) return false;
    _created = true;
    // Account replaces the earlier figure, so calling this twice does not count the storage twice.
    Account(StorageBytes());
    return true;
}

std::optional<TextureNames::Pixels> RenderTexture::ReadPixels() const {
    if (_drawnName <= 0) return std::nullopt;
    return TextureNames::Read(_drawnName);
}

void RenderTexture::Release() {
    _created = false;
    Account(0);
}

}  // namespace engine
