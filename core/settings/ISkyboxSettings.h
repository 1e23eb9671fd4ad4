// The skybox half of the user settings: what the skybox view reads each frame. The container
// resolves it to the user settings. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace corvalin {

class AbstractSkybox;

class ISkyboxSettings {
public:
    virtual ~ISkyboxSettings() = default;

    virtual float SkyboxBrightness() const = 0;
    virtual void SetSkyboxBrightness(float value) = 0;
    virtual float SkyboxSaturation() const = 0;
    virtual void SetSkyboxSaturation(float value) = 0;
    // The table's skybox of SkyboxTitle, or null.
    virtual std::shared_ptr<AbstractSkybox> CurrentSkybox() const = 0;
    virtual const std::string& SkyboxTitle() const = 0;
    virtual void SetSkyboxTitle(std::string value) = 0;
};

}  // namespace corvalin
