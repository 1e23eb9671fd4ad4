#include "core/settings/SkyboxMenu.h"

#include <algorithm>

#include "core/settings/AbstractSkybox.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

SkyboxMenu::SkyboxMenu(const SkyboxMenu& other) : InjectedBehaviour(other), _canvasGroup(other._canvasGroup) {}

void SkyboxMenu::RemapReferences(const engine::CloneMap& map) { map.Remap(_canvasGroup); }

void SkyboxMenu::OnEnable() {
    InjectedBehaviour::OnEnable();
    PreInit();
}

engine::CanvasGroup* SkyboxMenu::FadingGroup() {
    if (!_canvasGroup) _canvasGroup = gameObject()->GetComponentInChildren<engine::CanvasGroup>(true);
    return _canvasGroup.get();
}

void SkyboxMenu::AnimateBeforeLoad(float animationTime) {
    if (engine::CanvasGroup* group = FadingGroup()) group->SetAlpha(1 - animationTime);
}

void SkyboxMenu::AnimateAfterLoad(float animationTime) {
    if (engine::CanvasGroup* group = FadingGroup()) group->SetAlpha(animationTime);
}

void SkyboxMenu::LoadPage(int, const std::function<void()>& onSuccess, const std::function<void(const std::string&)>&) {
    if (onSuccess) onSuccess();
}

const std::vector<std::string>& SkyboxMenu::skyboxTitles() const {
    static const std::vector<std::string> none;
    return _skyboxList ? *_skyboxList : none;
}

bool SkyboxMenu::CheckBoundaries(int id) const { return id >= 0 && id < static_cast<int>(skyboxTitles().size()); }

void SkyboxMenu::PreInit() {
    if (!_userAppSettings) return;
    if (!_skyboxList) {
        _skyboxList.emplace();
        _skyboxList->reserve(static_cast<std::size_t>(_userAppSettings->SkyboxCount()));
    }
    _userAppSettings->PopulateSkyboxTitles(*_skyboxList);
    const int count = static_cast<int>(_skyboxList->size());
    SetTotalPages(count / PerPage() + (count % PerPage() != 0 ? 1 : 0));
}

void SkyboxMenu::Bind(SkyboxMenuItem* item, int id) {
    if (!item || !_userAppSettings || !CheckBoundaries(id)) return;
    const std::string title = (*_skyboxList)[static_cast<std::size_t>(id)];
    std::shared_ptr<AbstractSkybox> skybox = _userAppSettings->GetSkybox(title);
    item->Init(title, skybox ? skybox->Thumbnail() : nullptr, title == _userAppSettings->SkyboxTitle());
    item->OnButtonClick.RemoveAllListeners();
    engine::Ref<SkyboxMenu> self(this);
    item->OnButtonClick.AddListener([self, title] {
        if (self) self->SelectSkybox(title);
    });
    if (std::find(_currentActiveItems.begin(), _currentActiveItems.end(), item) == _currentActiveItems.end()) {
        _currentActiveItems.emplace_back(item);
    }
}

void SkyboxMenu::Unbind(SkyboxMenuItem* item) {
    if (!item) return;
    item->OnButtonClick.RemoveAllListeners();
    std::erase(_currentActiveItems, engine::Ref<SkyboxMenuItem>(item));
}

void SkyboxMenu::RefreshActiveItems(const std::function<void(SkyboxMenuItem&)>& action) {
    std::vector<engine::Ref<SkyboxMenuItem>> items = _currentActiveItems;
    for (const auto& item : items) {
        if (item) action(*item);
    }
}

void SkyboxMenu::SelectSkybox(const std::string& title) {
    _userAppSettings->SetSkyboxTitle(title);
    RefreshActiveItems([&title](SkyboxMenuItem& item) { item.UpdateSelection(title); });
}

}  // namespace corvalin
