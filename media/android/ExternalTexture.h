// One texture slot of the pool: the texture name its Java producer announced and the engine texture
// made from it each frame. The engine texture only wraps the name (no pixel storage, no copy); the
// previous frame's wrapper is destroyed when the next is made, the name stays with the Java side.
// The last wrapper outlives the slot (a screen may still show it) until the engine unloads it.
// Main thread only; the slot itself may be let go on any thread (the Java side holds its proxy).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/kernel/Object.h"
#include "engine/render/ExternalTexture.h"
#include "media/android/IExternalTexture.h"

namespace corvalin {

class ExternalTexturesPool;

class ExternalTexture : public IExternalTexture {
public:
    // Receives the slot's texture every frame once the producer announced a name.
    class ITextureReadyListener {
    public:
        virtual ~ITextureReadyListener() = default;
        virtual void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) = 0;
    };

    // A listener that is a scene object (a component) is skipped once that object is destroyed;
    // any other listener must outlive the slot.
    ExternalTexture(ExternalTexturesPool* pool, ITextureReadyListener* listener);

    // Id below 1: nothing. Else a new wrapper of the name (declared 4 x 4 RGB565, no mips, not
    // linear; clamp, bilinear) replaces last frame's and goes to the listener.
    void Update() override;
    void Ready(std::int32_t textureId) override;
    // Leaves the pool's list; the slot is not updated again.
    void Recycle() override;

    std::int32_t textureId() const { return _textureId; }
    const std::shared_ptr<engine::ExternalTexture>& texture() const { return _texture; }

private:
    ITextureReadyListener* Listener() const;

    std::int32_t _textureId = 0;
    std::shared_ptr<engine::ExternalTexture> _texture;
    engine::Ref<ExternalTexturesPool> _pool;
    ITextureReadyListener* _listener = nullptr;
    engine::Ref<engine::Object> _listenerObject;
};

}  // namespace corvalin
