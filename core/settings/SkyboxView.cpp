/*
 * Keeps the sphere's material in step with the skybox settings by comparing them with its own
 * copies each frame. RefreshSkybox notes the wanted title and candidate and starts the
 * preparation; UpdateSkybox ends it, puts the texture on the material and lets Update look for the
 * next title. While _updatingSkybox is set Update starts no other picture, but OnEnable does, so a
 * result counts only if it matches the current candidate. Without injected settings nothing is
 * refreshed.
 */
#include "core/settings/SkyboxView.h"

#include <cmath>
#include <limits>

#include "engine/kernel/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace corvalin {

// The copy takes the scene references only; title, picture and offsets start from their defaults
// and are read when the clone is enabled.
SkyboxView::SkyboxView(const SkyboxView& other)
    : InjectedBehaviour(other), _renderer(other._renderer), _progressText(other._progressText) {}

SkyboxView* SkyboxView::Build(engine::Transform* parent, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create(engine::Shader::Find(SHADER)));
    engine::GameObject* label = engine::GameObject::Create(PROGRESS_TEXT, object->transform());
    auto* text = label->AddComponent<engine::ui::Text>();
    return object->AddComponent<SkyboxView>(renderer, text);
}

void SkyboxView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_renderer);
    map.Remap(_progressText);
}

void SkyboxView::Awake() {
    if (!_renderer) _renderer = GetComponent<engine::Renderer>();
    if (!_progressText) {
        if (engine::Transform* child = transform()->Find(PROGRESS_TEXT)) _progressText = child->GetComponent<engine::ui::Text>();
    }
}

void SkyboxView::OnEnable() {
    InjectedBehaviour::OnEnable();
    if (!_skyboxSettings) return;
    RefreshSkybox();
    RefreshSkyboxBrightness();
    RefreshSkyboxSaturation();
}

void SkyboxView::Update() {
    if (!_skyboxSettings) return;
    if (_skyboxTitle != _skyboxSettings->SkyboxTitle() && !_updatingSkybox) RefreshSkybox();
    // With the smallest positive float as the limit, practically any change counts, even a step of
    // 0.001.
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    if (std::fabs(_skyboxBrightness - _skyboxSettings->SkyboxBrightness()) > epsilon) RefreshSkyboxBrightness();
    if (std::fabs(_skyboxSaturation - _skyboxSettings->SkyboxSaturation()) > epsilon) RefreshSkyboxSaturation();
}

std::shared_ptr<engine::Material> SkyboxView::SkyboxMaterial() { return _renderer ? _renderer->material() : nullptr; }

void SkyboxView::RefreshSkybox() {
    _updatingSkybox = true;
    // Noted even when the table lacks the title; otherwise Update would see a difference and
    // refresh again on every frame.
    _skyboxTitle = _skyboxSettings->SkyboxTitle();
    _skyboxCandidate = _skyboxSettings->CurrentSkybox();
    // A local copy for the lambda, which must still know the skybox it was started for after
    // _skyboxCandidate has moved on.
    std::shared_ptr<AbstractSkybox> candidate = _skyboxCandidate;
    if (!candidate) {
        // A title the table does not have: the material shows no picture.
        UpdateSkybox(nullptr);
        return;
    }
    // The preparation may outlive this component: its callbacks hold it weakly.
    engine::Ref<SkyboxView> self(this);
    candidate->PrepareTexture(
        [self](engine::HttpRequest*, std::int64_t done, std::int64_t total) {
            if (self) self->OnTextureLoadProgress(done, total);
        },
        [self, candidate] {
            if (self) self->UpdateSkybox(candidate);
        });
}

void SkyboxView::UpdateSkybox(const std::shared_ptr<AbstractSkybox>& prepared) {
    // A preparation that ended after a newer one began (the view was enabled again meanwhile) is
    // not the one shown.
    if (prepared != _skyboxCandidate) return;
    // Reached only for the current candidate; a superseded result leaves _updatingSkybox and the
    // label to the newer preparation.
    _skybox = _skyboxCandidate;
    if (std::shared_ptr<engine::Material> material = SkyboxMaterial()) {
        material->SetMainTexture(_skybox ? _skybox->Texture() : nullptr);
    }
    // Cleared even when there is no material, or Update would never take up another title.
    _updatingSkybox = false;
    SetProgress(std::string());
}

void SkyboxView::RefreshSkyboxBrightness() {
    _skyboxBrightness = _skyboxSettings->SkyboxBrightness();
    if (std::shared_ptr<engine::Material> material = SkyboxMaterial()) material->SetFloat(BRIGHTNESS, _skyboxBrightness);
}

void SkyboxView::RefreshSkyboxSaturation() {
    _skyboxSaturation = _skyboxSettings->SkyboxSaturation();
    if (std::shared_ptr<engine::Material> material = SkyboxMaterial()) material->SetFloat(SATURATION, _skyboxSaturation);
}

void SkyboxView::OnTextureLoadProgress(std::int64_t done, std::int64_t total) {
    SetProgress(ProgressText(_skyboxTitle, done, total));
}

void SkyboxView::SetProgress(std::string text) {
    if (_progressText) _progressText->SetText(std::move(text));
}

std::string SkyboxView::ProgressText(const std::string& title, std::int64_t done, std::int64_t total) {
    // Multiplying before dividing keeps the fraction: 1 of 3 gives 100 / 3 = 33, whereas 1 / 3
    // first would give 0.
    const std::int64_t percent = total > 0 ? done * 100 / total : 0;
    return "Loading skybox \"" + title + "\": " + std::to_string(percent) + "%";
}

}  // namespace corvalin
