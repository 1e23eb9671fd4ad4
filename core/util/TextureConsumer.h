// A scene component through which screens once registered for textures by consumer id; both
// operations have no effect. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/render/Texture.h"

namespace corvalin {

class TextureConsumer : public engine::Component {
public:
    using Callback = std::function<void(const std::shared_ptr<engine::Texture>&)>;

    void Register(const std::string& consumerId, Callback callback) {
        (void)consumerId;
        (void)callback;
    }
    void Unregister() {}
};

}  // namespace corvalin
