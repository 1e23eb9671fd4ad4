/*
 * Builds the port list's scene objects and feeds the paged menu from the photo service. The menu
 * calls LoadPage, which sends a numbered request; the reply stores the ports and the total count
 * and only then reports success. From there Bind hands stored ports to the entries, and TotalPages
 * works from the stored total. Request number and window are checked again when a reply comes,
 * since either may have changed in the meantime.
 */
#include "gallery/vimbla/VimblaWindow.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/VimblaApi.h"
#include "ui/menus/PageDotsBuilder.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

namespace {

constexpr float GRID_WIDTH = 2.2f;
constexpr float GRID_HEIGHT = 1.7f;
constexpr float WINDOW_DOTS_Y = -1.1f;
constexpr float WINDOW_BOTTOM_ROW_Y = -1.5f;

// The cast is unchecked: pass only objects created with a RectTransform, as Build does.
engine::RectTransform* WindowRectOf(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
}

}  // namespace

VimblaWindow::VimblaWindow(const SceneValues& values)
    : AbstractPaginatedMenu<PortMenuItem>(values),
      _canvasGroup(values.canvasGroup),
      _bottomPanelTransform(values.bottomPanelTransform) {}

// Copies the scene references alone. The ports, counters and bottom row start fresh, and the
// client is injected for the copy itself.
VimblaWindow::VimblaWindow(const VimblaWindow& other)
    : AbstractPaginatedMenu<PortMenuItem>(other),
      IWindow(other),
      _canvasGroup(other._canvasGroup),
      _bottomPanelTransform(other._bottomPanelTransform) {}

VimblaWindow::~VimblaWindow() = default;

VimblaWindow* VimblaWindow::Build(engine::Transform* parent, const char* name) {
    using engine::GameObject;
    GameObject* window = GameObject::Create<engine::RectTransform>(name, parent);
    // Switched off first, so the window component is added at the end to an inactive object.
    window->SetActive(false);
    GameObject* grid = GameObject::Create<engine::RectTransform>("Ports", window->transform());
    WindowRectOf(grid)->SetSizeDelta({GRID_WIDTH, GRID_HEIGHT});
    auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
    // Three columns take 3 x 0.6 + 2 x 0.1 = 2.0 of the width 2.2; three rows take 3 x 0.45 + 2 x
    // 0.1 = 1.55 of the height 1.7.
    layout->SetCellSize({0.6f, 0.45f});
    layout->SetSpacing({0.1f, 0.1f});
    layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);

    SceneValues values;
    // Sits on the grid alone, so fading leaves the dots, the error and the bottom row visible.
    values.canvasGroup = grid->AddComponent<engine::CanvasGroup>();
    values.holder = grid;
    values.pages = PageDotsBuilder::Build(window->transform(), 3, GRID_WIDTH, WINDOW_DOTS_Y);
    PortMenuItem* item = PortMenuItem::Build(window->transform(), "PortMenuItem");
    item->gameObject()->SetActive(false);
    values.itemTemplate = item;

    GameObject* error = GameObject::Create<engine::RectTransform>("Error", window->transform());
    error->SetActive(false);
    values.errorHandlingSettings.ErrorDataHolder = error;
    values.errorHandlingSettings.ErrorText = error->AddComponent<engine::ui::Text>();

    GameObject* bottom = GameObject::Create<engine::RectTransform>("BottomPanel", window->transform());
    WindowRectOf(bottom)->SetAnchoredPosition({0, WINDOW_BOTTOM_ROW_Y});
    values.bottomPanelTransform = bottom->transform();
    return window->AddComponent<VimblaWindow>(values);
}

// A reference left out here would still point into the window that was copied.
void VimblaWindow::RemapReferences(const engine::CloneMap& map) {
    AbstractPaginatedMenu<PortMenuItem>::RemapReferences(map);
    map.Remap(_canvasGroup);
    map.Remap(_bottomPanelTransform);
}

void VimblaWindow::Awake() {
    AbstractPaginatedMenu<PortMenuItem>::Awake();
    // The row is built once; a repeated call keeps it.
    if (_bottomPanel) return;
    engine::Transform* anchor = _bottomPanelTransform ? _bottomPanelTransform.get() : transform();
    _bottomPanel = BottomPanel::BackRow(anchor);
}

// 19 ports give 19 / 9 = 2 full pages and a remainder of 1, so 3 pages; 18 give 2.
int VimblaWindow::TotalPages() const {
    if (_totalCount <= 0) return 0;
    return _totalCount / PER_PAGE + (_totalCount % PER_PAGE != 0 ? 1 : 0);
}

void VimblaWindow::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

// At 0.25 the entries have alpha 0.75 here, and 0.25 in AnimateAfterLoad.
void VimblaWindow::AnimateBeforeLoad(float animationTime) { SetAlpha(1 - animationTime); }

void VimblaWindow::AnimateAfterLoad(float animationTime) { SetAlpha(animationTime); }

void VimblaWindow::LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    const int load = ++_loadCount;
    engine::Ref<VimblaWindow> self(this);
    auto fail = [onFailure](const std::string& text) {
        AppLog::e(LOG_TAG, text);
        if (onFailure) onFailure(text);
    };
    if (!_vimblaApi) {
        fail("the photo service's client is not registered");
        return;
    }
    // The reply handler keeps this pointer, so the client it asks for the total count is still
    // alive then.
    std::shared_ptr<VimblaApi> client = _vimblaApi.shared();
    client->RequestPorts(PER_PAGE, page)
        .Done(
            [self, load, client, onSuccess, fail](const VimblaApi::Ports& ports) {
                // If request 6 went out after 5, the reply to 5 ends here and calls neither
                // callback.
                if (!self || self->_loadCount != load) return;
                try {
                    // Stored before onSuccess, so entries bound from it see the new page.
                    self->_ports = ports;
                    self->_totalCount = client->LatestTotalCount();
                    if (onSuccess) onSuccess();
                } catch (...) {
                    // Also catches what onSuccess throws, turning it into a failed page although
                    // the new ports are already stored.
                    fail(engine::Clip(engine::Message(std::current_exception())));
                }
            },
            [self, load, fail](const std::exception_ptr& error) {
                if (!self || self->_loadCount != load) return;
                fail(engine::Clip(engine::Message(error)));
            });
}

// The id counts within the loaded page, not the whole list: the first entry of any page is 0.
bool VimblaWindow::CheckBoundaries(int id) const { return id >= 0 && id < static_cast<int>(_ports.size()); }

void VimblaWindow::Bind(PortMenuItem* item, int id) {
    if (!item || !CheckBoundaries(id)) return;
    item->Init(_ports[static_cast<std::size_t>(id)]);
}

void VimblaWindow::Unbind(PortMenuItem* item) {
    if (item) item->Cleanup();
}

}  // namespace corvalin
