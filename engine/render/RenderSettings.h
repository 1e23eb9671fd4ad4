// Scene-wide rendering settings: the skybox material. Main thread only. Cleared on Runtime::Reset.
#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace engine {

class RenderSettings {
public:
    // Null: no skybox (cameras that clear to the skybox show their background colour).
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
};

}  // namespace engine
