/*
 * Feeds the titles held by the user settings into a paged list of tiles and sends a clicked title
 * back to those settings. PreInit copies the titles and sets the page count, Bind then turns an
 * index into a filled tile, and SelectSkybox writes the choice and re-marks the shown tiles. Both
 * fades work on one canvas group, looked up on first need when none was handed in. Without the
 * settings, PreInit stops after the base's part and Bind leaves the tile as it is.
 */
#include "core/settings/SkyboxMenu.h"

#include "core/settings/AbstractSkybox.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/PageDotsBuilder.h"

namespace corvalin {

namespace {

constexpr float ROW_WIDTH = 2.2f;
constexpr float ROW_HEIGHT = 0.6f;
constexpr float DOTS_Y = -0.6f;

engine::RectTransform* RectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

}  // namespace

SkyboxMenu::SkyboxMenu(const SceneValues& values)
    : AbstractPaginatedMenu<SkyboxMenuItem>(values), _canvasGroup(values.canvasGroup) {}

// Only the base and the canvas group are copied: a clone has no titles and no pages until its own
// PreInit, and gets its own injected settings.
SkyboxMenu::SkyboxMenu(const SkyboxMenu& other)
    : AbstractPaginatedMenu<SkyboxMenuItem>(other), _canvasGroup(other._canvasGroup) {}

SkyboxMenu* SkyboxMenu::Build(engine::Transform* parent, const char* name) {
    using engine::GameObject;
    GameObject* panel = GameObject::Create<engine::RectTransform>(name, parent);
    GameObject* tiles = GameObject::Create<engine::RectTransform>("Tiles", panel->transform());
    RectOf(tiles)->SetSizeDelta({ROW_WIDTH, ROW_HEIGHT});
    auto* row = tiles->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row->SetSpacing(0.1f);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);

    SceneValues values;
    // The group sits on the tiles' holder, not on the panel, so a fade leaves the page dots alone.
    values.canvasGroup = tiles->AddComponent<engine::CanvasGroup>();
    values.holder = tiles;
    values.pages = PageDotsBuilder::Build(panel->transform(), 3, ROW_WIDTH, DOTS_Y);
    SkyboxMenuItem* tile = SkyboxMenuItem::Build(panel->transform(), "SkyboxMenuItem");
    tile->gameObject()->SetActive(false);
    values.itemTemplate = tile;
    return panel->AddComponent<SkyboxMenu>(values);
}

void SkyboxMenu::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<SkyboxMenuItem>::RemapReferences(map);
    map.Remap(_canvasGroup);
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

void SkyboxMenu::LoadPage(int, const PageLoaded& onSuccess, const PageFailed&) {
    if (onSuccess) onSuccess();
}

const std::vector<std::string>& SkyboxMenu::skyboxTitles() const {
    static const std::vector<std::string> none;
    // The static empty vector gives callers a valid reference before PreInit has filled the list;
    // CheckBoundaries then refuses every id.
    return _skyboxList ? *_skyboxList : none;
}

bool SkyboxMenu::CheckBoundaries(int id) const { return id >= 0 && id < static_cast<int>(skyboxTitles().size()); }

void SkyboxMenu::PreInit() {
    AbstractPaginatedMenu<SkyboxMenuItem>::PreInit();
    if (!_userAppSettings) return;
    if (!_skyboxList) {
        _skyboxList.emplace();
        _skyboxList->reserve(static_cast<std::size_t>(_userAppSettings->SkyboxCount()));
    }
    // The call clears the vector first, so a repeated PreInit does not double the titles.
    _userAppSettings->PopulateSkyboxTitles(*_skyboxList);
    const int count = static_cast<int>(_skyboxList->size());
    // Rounds up: 7 titles at 3 a page give 2 + 1 = 3 pages, 6 give 2 and none give 0.
    SetTotalPages(count / PerPage() + (count % PerPage() != 0 ? 1 : 0));
    UpdateActivePage();
}

void SkyboxMenu::Bind(SkyboxMenuItem* item, int id) {
    if (!item || !_userAppSettings || !CheckBoundaries(id)) return;
    // Copied, because the listener below keeps the title while a later PreInit may refill the
    // list.
    const std::string title = (*_skyboxList)[static_cast<std::size_t>(id)];
    std::shared_ptr<AbstractSkybox> skybox = _userAppSettings->GetSkybox(title);
    item->Init(title, skybox ? skybox->Thumbnail() : nullptr, title == _userAppSettings->SkyboxTitle());
    item->OnButtonClick.RemoveAllListeners();
    engine::Ref<SkyboxMenu> self(this);
    item->OnButtonClick.AddListener([self, title] {
        if (self) self->SelectSkybox(title);
    });
}

void SkyboxMenu::Unbind(SkyboxMenuItem* item) {
    if (item) item->OnButtonClick.RemoveAllListeners();
}

void SkyboxMenu::SelectSkybox(const std::string& title) {
    // The settings are not tested here: Bind adds the click listener only when they are present,
    // and any other caller must make sure of the same.
    _userAppSettings->SetSkyboxTitle(title);
    RefreshActiveItems([&title](SkyboxMenuItem& item) { item.UpdateSelection(title); });
}

}  // namespace corvalin
