/*
 * Turns the texture name that the producer announces into a fresh engine wrapper on each update
 * and hands it to the listener. Ready only stores the name; the next Update picks it up, and a
 * later name below 1 stops further updates without clearing the last wrapper.
 */
#include "media/android/ExternalTexture.h"

#include "media/android/ExternalTexturesPool.h"

namespace corvalin {

ExternalTexture::ExternalTexture(ExternalTexturesPool* pool, ITextureReadyListener* listener)
    : _pool(pool), _listener(listener), _listenerObject(dynamic_cast<engine::Object*>(listener)) {}

void ExternalTexture::Update() {
    if (_textureId < 1) return;
    std::shared_ptr<engine::ExternalTexture> texture =
        engine::ExternalTexture::Create(4, 4, engine::TextureFormat::RGB565, false, false, _textureId);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    // Only the wrapper goes; destroying it never touches the name.
    if (_texture) engine::Object::DestroyImmediate(_texture.get());
    _texture = std::move(texture);
    // The previous wrapper is already destroyed, so a listener that keeps the texture must take
    // the new one each time.
    if (ITextureReadyListener* listener = Listener()) listener->OnTextureReady(_texture);
}

void ExternalTexture::Ready(std::int32_t textureId) { _textureId = textureId; }

void ExternalTexture::Recycle() {
    // Does nothing once the pool is gone.
    if (ExternalTexturesPool* pool = _pool.get()) pool->Recycle(this);
}

ExternalTexture::ITextureReadyListener* ExternalTexture::Listener() const {
    if (!_listener) return nullptr;
    if (_listenerObject == nullptr && dynamic_cast<engine::Object*>(_listener) != nullptr) return nullptr;
    return _listener;
}

}  // namespace corvalin
