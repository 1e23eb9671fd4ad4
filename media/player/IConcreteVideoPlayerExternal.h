// What the player window and the projection see of a playback back end: the texture that carries
// each decoded picture, and showing or hiding the back end. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/kernel/Event.h"
#include "engine/render/Texture.h"

namespace corvalin {

class IConcreteVideoPlayerExternal {
public:
    using TextureHandler = std::function<void(const std::shared_ptr<engine::Texture>&)>;

    virtual ~IConcreteVideoPlayerExternal() = default;
    virtual engine::EventToken AddOnRenderTextureReady(TextureHandler handler) = 0;
    virtual void RemoveOnRenderTextureReady(engine::EventToken token) = 0;
    virtual void SetActive(bool active) = 0;
};

}  // namespace corvalin
