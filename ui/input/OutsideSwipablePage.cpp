/*
 * Supplies the pages a swipe may land on and turns the indicator when one arrives, with
 * _registered keeping presenter registration single.
 */
#include "ui/input/OutsideSwipablePage.h"

#include "ui/input/SwipeActions.h"

namespace corvalin {

// The result refers to _pages, so the next call overwrites it; callers needing it longer must
// copy.
const std::vector<IOutsidePage*>& OutsideSwipablePage::Pages() {
    _pages.clear();
    if (_decksPages) _decksPages(_pages);
    return _pages;
}

void OutsideSwipablePage::Swipe(corvalin::Swipe direction) { SwipeActions::TurnPage(_vrPages.get(), direction); }

void OutsideSwipablePage::OnEnable() {
    InjectedBehaviour::OnEnable();
    if (_appInput && !_registered) {
        _appInput->RegisterObserver(this);
        _registered = true;
    }
}

void OutsideSwipablePage::OnDisable() {
    if (_appInput && _registered) _appInput->UnregisterObserver(this);
    _registered = false;
}

}  // namespace corvalin
