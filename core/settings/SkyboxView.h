// The scene component that shows the skybox: the picture of the chosen skybox on the material of the
// sphere around the viewer (the renderer on its own object), with the brightness and saturation
// offsets as the material's "_Brightness" and "_Saturation". It is the environment of every skybox
// window: the navigator enables and disables its object.
//
// Each enabling takes picture, brightness and saturation from the settings anew; each frame it
// follows their changes (there is no notification). A new title is taken up when no preparation runs,
// so a choice made during a download shows after it, the latest choice winning. While a picture
// downloads, the child label shows its percentage; until the preparation ends the previous picture
// stays. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/settings/AbstractSkybox.h"
#include "core/settings/ISkyboxSettings.h"
#include "engine/kernel/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "ui/navigation/IEnvironment.h"

namespace corvalin {

class SkyboxView : public InjectedBehaviour, public IEnvironment {
public:
    static constexpr const char* PROGRESS_TEXT = "Progress Text";
    static constexpr const char* BRIGHTNESS = "_Brightness";
    static constexpr const char* SATURATION = "_Saturation";
    // The app's skybox shader, which reads the two offsets.
    static constexpr const char* SHADER = "Corvalin/SkyboxSphere";

    SkyboxView() = default;
    // Scene data: the renderer carrying the skybox material and the progress label.
    SkyboxView(engine::Renderer* renderer, engine::ui::Text* progressText)
        : _renderer(renderer), _progressText(progressText) {}
    SkyboxView(const SkyboxView& other);

    // The skybox environment's object under `parent`: a sphere's renderer with a material of the
    // skybox shader, the progress label, and this view. Active.
    static SkyboxView* Build(engine::Transform* parent, const char* name = "Skybox");

    corvalin::EnvironmentType EnvironmentType() const override { return EnvironmentType::Skybox; }

    // A renderer or label the scene did not set is taken from the own object and the child
    // PROGRESS_TEXT.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // "Loading skybox \"Night\": 42%": done x 100 / total in 64-bit integer division, 0 while the
    // total is unknown (0 or below).
    static std::string ProgressText(const std::string& title, std::int64_t done, std::int64_t total);

    bool updatingSkybox() const { return _updatingSkybox; }
    const std::shared_ptr<AbstractSkybox>& skybox() const { return _skybox; }

private:
    void RefreshSkybox();
    void RefreshSkyboxBrightness();
    void RefreshSkyboxSaturation();
    void UpdateSkybox(const std::shared_ptr<AbstractSkybox>& prepared);
    void OnTextureLoadProgress(std::int64_t done, std::int64_t total);
    void SetProgress(std::string text);
    std::shared_ptr<engine::Material> SkyboxMaterial();

    Inject<ISkyboxSettings> _skyboxSettings{this};
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::ui::Text> _progressText;
    std::string _skyboxTitle;
    std::shared_ptr<AbstractSkybox> _skybox;
    std::shared_ptr<AbstractSkybox> _skyboxCandidate;
    bool _updatingSkybox = false;
    float _skyboxBrightness = 0;
    float _skyboxSaturation = 0;
};

}  // namespace corvalin
