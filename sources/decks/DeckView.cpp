/*
 * Shows one deck on a card and serves as both adapter and animator of the card's own page
 * carousel. Init sets the texts and the button at once and leaves the rest to the resources
 * promise. When that fulfils, ShowResources stores the list first, because Count and Bind read it,
 * then sets up the pager and restarts the menu. Page changes from the pager come back through
 * OnPageChanged as the menu's new target.
 */
#include "sources/decks/DeckView.h"

#include <algorithm>
#include <cmath>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

DeckView::DeckView(const SceneValues& values)
    : _title(values.title),
      _resourceCount(values.resourceCount),
      _enterDeckButton(values.enterDeckButton),
      _menu(values.menu),
      _vrPages(values.vrPages) {}

// A copy starts without deck id, resources or cached collider. Its scene references still name the
// original's objects until RemapReferences has run.
DeckView::DeckView(const DeckView& other)
    : engine::Component(other),
      IMenuAdapter<ResourcesPageView>(other),
      IMenuAnimator<ResourcesPageView>(other),
      IOutsidePage(other),
      _title(other._title),
      _resourceCount(other._resourceCount),
      _enterDeckButton(other._enterDeckButton),
      _menu(other._menu),
      _vrPages(other._vrPages) {}

void DeckView::Init(const std::string& deckId, const std::string& title, engine::Promise<Resources> resourcesPromise,
                    std::function<void()> onOpenDeck) {
    gameObject()->SetActive(true);
    // Stored before the promise is waited on, because the callback below compares against it.
    _deckId = deckId;
    _resources.clear();
    if (_title) _title->SetText(title);
    if (_resourceCount) _resourceCount->SetText("");
    if (_enterDeckButton) {
        // A card used again would otherwise keep the previous deck's listener and open both decks
        // on one click.
        _enterDeckButton->OnButtonClick.RemoveAllListeners();
        if (onOpenDeck) _enterDeckButton->OnButtonClick.AddListener(std::move(onOpenDeck));
    }
    engine::Ref<DeckView> self(this);
    resourcesPromise.Done(
        [self, deckId](const Resources& resources) {
            if (self && self->_deckId == deckId) self->ShowResources(resources);
        },
        [deckId](const std::exception_ptr& error) {
            AppLog::e(TAG, "resources of deck " + deckId + " failed: " + engine::Clip(engine::Message(error)));
        });
}

void DeckView::ShowResources(const Resources& resources) {
    _resources = resources;
    if (_resourceCount) _resourceCount->SetText(std::to_string(resources.size()) + " NEW");
    if (_vrPages) {
        _vrPages->ResetPageAndDotSilently();
        _vrPages->SetTotalPages(Count());
        engine::Ref<DeckView> self(this);
        // This runs for each list that arrives, so without the removal a page change would be
        // handled once per earlier list.
        _vrPages->OnPageChanged.RemoveAllListeners();
        _vrPages->OnPageChanged.AddListener([self](int page) {
            if (self) self->OnPageChanged(page);
        });
    }
    if (!_menu) return;
    // A carousel shown again binds its pages anew, for these resources.
    if (_menu->gameObject()->activeSelf()) _menu->gameObject()->SetActive(false);
    // The menu is inactive by now in either case, so activating it last lets it start with
    // adapter, animator and position 0 in place.
    _menu->SetAdapter(this);
    _menu->SetAnimator(this);
    _menu->SetTargetParameter(0);
    _menu->gameObject()->SetActive(true);
}

void DeckView::Clear() {
    if (_enterDeckButton) _enterDeckButton->OnButtonClick.RemoveAllListeners();
    if (_menu) _menu->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

void DeckView::OnPageChanged(int page) {
    // Page numbers double as positions on the menu's scale: page 2 makes 2.0 the target.
    if (_menu && _menu->isActiveAndEnabled()) _menu->SetTargetParameter(static_cast<float>(page));
}

engine::Collider* DeckView::Collider() {
    // Looked up on first use and then kept; while none is found, each call looks again.
    if (!_collider) _collider = GetComponent<engine::BoxCollider>();
    return _collider.get();
}

int DeckView::Count() const {
    // Rounds up: 5 resources give (5 + 3) / 4 = 2 pages, and none give 0. Beyond 16 the cap leaves
    // the rest off the pages, though the count text still includes them.
    const int pages = static_cast<int>((_resources.size() + RESOURCES_PER_PAGE - 1) / RESOURCES_PER_PAGE);
    return std::min(MAX_PAGES, pages);
}

void DeckView::Bind(ResourcesPageView* view, int index) {
    const std::size_t begin = static_cast<std::size_t>(index) * RESOURCES_PER_PAGE;
    // The last page may be short: of 6 resources, page 1 takes 4 and 5. For page 2, begin is 8 and
    // end 6, and the min below makes that an empty range instead of an invalid one.
    const std::size_t end = std::min(_resources.size(), begin + RESOURCES_PER_PAGE);
    view->Init(Resources(_resources.begin() + static_cast<std::ptrdiff_t>(std::min(begin, end)),
                         _resources.begin() + static_cast<std::ptrdiff_t>(end)));
    // Binding activates the page; one out of reach of the fade stays hidden.
    if (_menu) Animate(view, _menu->CurrentParameter() - static_cast<float>(index));
}

void DeckView::Unbind(ResourcesPageView* view) { view->Clear(); }

void DeckView::Animate(ResourcesPageView* view, float parameter) {
    // Alpha falls from 1 at the centre to 0 half a page away, so 0.25 gives 0.5. Midway between
    // two pages both are at 0 and hidden, which means neighbours never show together.
    const float alpha = 1.0f - 2.0f * std::abs(parameter);
    view->SetAlpha(std::max(0.0f, alpha));
    view->gameObject()->SetActive(alpha > 0.0f);
}

void DeckView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_title);
    map.Remap(_resourceCount);
    map.Remap(_enterDeckButton);
    map.Remap(_menu);
    map.Remap(_vrPages);
}

}  // namespace corvalin
