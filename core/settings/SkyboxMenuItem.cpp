/*
 * Builds a picker tile and shows a skybox on it. The tile stores no title of its own: the label's
 * text is the title, so Init must have set it before UpdateSelection can compare it with a new
 * choice. Each of the three child references may be null, and the part it stands for is then
 * skipped.
 */
#include "core/settings/SkyboxMenuItem.h"

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"

namespace corvalin {

namespace {
constexpr float TILE_SIZE = 0.6f;
}

SkyboxMenuItem* SkyboxMenuItem::Build(engine::Transform* parent, const char* name) {
    using engine::GameObject;
    using engine::RectTransform;
    GameObject* tile = GameObject::Create<RectTransform>(name, parent);
    static_cast<RectTransform*>(tile->transform())->SetSizeDelta({TILE_SIZE, TILE_SIZE});
    tile->AddComponent<engine::BoxCollider>()->SetSize({TILE_SIZE, TILE_SIZE, 0.05f});
    GameObject* thumbnail = GameObject::Create<RectTransform>(THUMBNAIL, tile->transform());
    static_cast<RectTransform*>(thumbnail->transform())->SetSizeDelta({TILE_SIZE, TILE_SIZE * 0.5f});
    // Placed below the thumbnail, not the tile, so that its path matches SELECTION.
    GameObject* selection = GameObject::Create<RectTransform>("Selection", thumbnail->transform());
    GameObject* title = GameObject::Create<RectTransform>(TITLE, tile->transform());
    static_cast<RectTransform*>(title->transform())->SetAnchoredPosition({0, -TILE_SIZE * 0.4f});
    auto* label = title->AddComponent<engine::ui::Text>();
    label->SetFontSize(TILE_SIZE / 8);
    return tile->AddComponent<SkyboxMenuItem>(thumbnail->AddComponent<engine::ui::Image>(), label,
                                              selection->AddComponent<engine::ui::Image>());
}

void SkyboxMenuItem::RemapReferences(const engine::CloneMap& map) {
    // Without this, a clone's references would still name the original's children, and its Init
    // would draw on the original tile.
    map.Remap(_thumbnailImage);
    map.Remap(_titleText);
    map.Remap(_selectionMark);
}

void SkyboxMenuItem::Init(const std::string& title, std::shared_ptr<engine::Sprite> thumbnail, bool selected) {
    if (_thumbnailImage) _thumbnailImage->SetSprite(std::move(thumbnail));
    if (_titleText) _titleText->SetText(title);
    ShowSelection(selected);
}

void SkyboxMenuItem::UpdateSelection(const std::string& newSkyboxTitle) { ShowSelection(Title() == newSkyboxTitle); }

std::string SkyboxMenuItem::Title() const { return _titleText ? _titleText->text() : std::string(); }

// Reads the mark's own active flag, the one ShowSelection sets, so a tile that is itself hidden
// can still count as selected.
bool SkyboxMenuItem::Selected() const { return _selectionMark && _selectionMark->gameObject()->activeSelf(); }

void SkyboxMenuItem::ShowSelection(bool selected) {
    if (_selectionMark) _selectionMark->gameObject()->SetActive(selected);
}

}  // namespace corvalin
