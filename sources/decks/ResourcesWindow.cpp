/*
 * Shows a deck as pages of seven resources and keeps the page dots and the menu in step.
 * Show(resources) only stores the list and notes whether it changed; Show() then wires the dots
 * and restarts the menu with this window as its adapter and animator. A swipe goes to the dots,
 * and their page event sets the menu's target, so the menu is not moved by the swipe directly.
 */
#include "sources/decks/ResourcesWindow.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"
#include "sources/decks/CarouselPlacement.h"

namespace corvalin {

ResourcesWindow::ResourcesWindow(const SceneValues& values)
    : _menu(values.menu), _vrPages(values.vrPages), _bottomPanelTransform(values.bottomPanelTransform) {}

// The deck, the flags and the bottom panel are not copied: a copy has no resources, is not
// registered for swipes and builds its own panel in Awake.
ResourcesWindow::ResourcesWindow(const ResourcesWindow& other)
    : InjectedBehaviour(other),
      IWindow(other),
      IMenuAdapter<ResourcesPageView>(other),
      IMenuAnimator<ResourcesPageView>(other),
      IOutsideSwipeObserver(other),
      _menu(other._menu),
      _vrPages(other._vrPages),
      _bottomPanelTransform(other._bottomPanelTransform) {}

void ResourcesWindow::Awake() {
    if (_bottomPanelTransform) _bottomPanel = BottomPanel::BackRow(_bottomPanelTransform.get());
}

void ResourcesWindow::OnEnable() {
    InjectedBehaviour::OnEnable();
    // The flag pairs one registration with one removal, so a repeated enable adds no second
    // observer.
    if (_appInput && !_registered) {
        _appInput->RegisterObserver(this);
        _registered = true;
    }
}

void ResourcesWindow::OnDisable() {
    if (_appInput && _registered) _appInput->UnregisterObserver(this);
    _registered = false;
}

void ResourcesWindow::Show(const Resources& resources) {
    // Compares the pointers, not the contents: equal resources in new objects count as another
    // deck. The flag is only set here, so a change stays noted until Show() uses it.
    if (resources != _resources) _newDeck = true;
    _resources = resources;
}

void ResourcesWindow::Show() {
    if (_vrPages) {
        engine::Ref<ResourcesWindow> self(this);
        // Earlier listeners go first, or each showing would add one more. The listener holds a
        // reference it can test, not a bare this.
        _vrPages->OnPageChanged.RemoveAllListeners();
        _vrPages->OnPageChanged.AddListener([self](int page) {
            if (self && self->_menu) self->_menu->SetTargetParameter(static_cast<float>(page));
        });
        // Another deck opens on its first page; coming back (from an article) keeps the page.
        if (_newDeck) _vrPages->ResetPageAndDotSilently();
        _vrPages->SetTotalPages(Count());
        _vrPages->UpdateActiveDot();
    }
    if (!_menu) return;
    // Switched off before the adapter, animator and target change and on again last, so the menu
    // becomes active with all of them in place.
    if (_menu->gameObject()->activeSelf()) _menu->gameObject()->SetActive(false);
    _menu->SetAdapter(this);
    _menu->SetAnimator(this);
    if (_newDeck) _menu->SetTargetParameter(0);
    _newDeck = false;
    _menu->gameObject()->SetActive(true);
}

void ResourcesWindow::Swipe(corvalin::Swipe swipe) {
    if (!_vrPages) return;
    if (swipe == corvalin::Swipe::Right) _vrPages->PrevPage();
    if (swipe == corvalin::Swipe::Left) _vrPages->NextPage();
}

// Rounds up: 14 resources give 2 pages, 15 give 3 and none give 0.
int ResourcesWindow::Count() const { return static_cast<int>((_resources.size() + PER_PAGE - 1) / PER_PAGE); }

void ResourcesWindow::Bind(ResourcesPageView* view, int index) {
    view->gameObject()->SetActive(false);
    // Both ends are clamped to the list. With 15 resources, page 2 runs from 14 to 15 and holds
    // one card; a page past the end is empty.
    const std::size_t begin = std::min(_resources.size(), static_cast<std::size_t>(index) * PER_PAGE);
    const std::size_t end = std::min(_resources.size(), begin + PER_PAGE);
    view->Init(Resources(_resources.begin() + static_cast<std::ptrdiff_t>(begin),
                         _resources.begin() + static_cast<std::ptrdiff_t>(end)));
}

void ResourcesWindow::Unbind(ResourcesPageView* view) { view->Clear(); }

void ResourcesWindow::Animate(ResourcesPageView* view, float parameter) {
    CarouselPlacement::PlaceOnRing(view->transform(), transform(), parameter);
}

void ResourcesWindow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_menu);
    map.Remap(_vrPages);
    map.Remap(_bottomPanelTransform);
}

}  // namespace corvalin
