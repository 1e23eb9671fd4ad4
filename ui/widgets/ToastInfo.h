// One queued toast message: its text, how long it stays (seconds, above 0) and an optional picture.
// Main thread only: holds a texture.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace corvalin {

struct ToastInfo {
    std::string text;
    float duration = 0;
    std::shared_ptr<engine::Texture> texture;
};

}  // namespace corvalin
