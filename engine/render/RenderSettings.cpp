/*
 * Holds one skybox material for the whole program and empties it when the runtime resets.
 */
#include "engine/render/RenderSettings.h"

#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"

namespace engine {

namespace {

std::shared_ptr<Material>& Skybox() {
    static std::shared_ptr<Material> skybox;
    return skybox;
}

}  // namespace

const std::shared_ptr<Material>& RenderSettings::skybox() { return Skybox(); }

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    ENGINE_ASSERT_MAIN_THREAD();
    // The reset handler is added on the first set only; without the flag each call would add
    // another.
    static bool installed = false;
    if (!installed) {
        installed = true;
        Runtime::resetting().Add([] { Skybox().reset(); });
    }
    Skybox() = std::move(material);
}

}  // namespace engine
