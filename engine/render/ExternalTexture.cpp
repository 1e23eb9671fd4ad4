/*
 * Builds a texture around an id the caller supplies and reads pixels through that id on each call.
 */
#include "engine/render/ExternalTexture.h"

#include "engine/kernel/MainThread.h"
#include "engine/render/Texture2D.h"

namespace engine {

ExternalTexture::ExternalTexture(int width, int height, TextureFormat format, bool mipChain, bool linear,
                                 std::intptr_t id)
    : _format(format), _mipCount(Texture2D::MipCount(width, height, mipChain)), _linear(linear), _nativeTexture(id) {
    SetSize(width, height);
}

std::shared_ptr<ExternalTexture> ExternalTexture::Create(int width, int height, TextureFormat format, bool mipChain,
                                                         bool linear, std::intptr_t nativeTexture) {
    ENGINE_ASSERT_MAIN_THREAD();
    return Register(new ExternalTexture(width, height, format, mipChain, linear, nativeTexture));
}

std::optional<TextureNames::Pixels> ExternalTexture::ReadPixels() const {
    // ReleaseData leaves the id at 0, so a destroyed texture stops here. An id above INT32_MAX is
    // turned away because the cast below would change it into a different name.
    if (_nativeTexture <= 0 || _nativeTexture > INT32_MAX) return std::nullopt;
    return TextureNames::Read(static_cast<std::int32_t>(_nativeTexture));
}

}  // namespace engine
