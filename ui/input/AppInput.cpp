/*
 * Sorts input origins and observers into lists by the interfaces they implement, then runs one ray
 * cast and six interactions over those lists in each pass. The lists hold raw pointers and own
 * nothing, so a registered object must be unregistered before it is destroyed.
 */
#include "ui/input/AppInput.h"

#include <algorithm>

#include "ui/input/HitsInfo.h"

namespace corvalin {
namespace {

// The cast yields null both for a null item and for one that lacks the interface, so neither is
// added. An object with several interfaces lands in several lists.
template <typename T, typename From>
void AddIf(std::vector<T*>& list, From* item) {
    if (auto* typed = dynamic_cast<T*>(item)) list.push_back(typed);
}

// Erases a single entry and keeps the order of the rest, so an observer registered twice still
// gets calls once more after one removal.
template <typename T, typename From>
void RemoveFirst(std::vector<T*>& list, From* item) {
    auto* typed = dynamic_cast<T*>(item);
    if (!typed) return;
    auto it = std::find(list.begin(), list.end(), typed);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void AppInput::RegisterOrigin(IOrigin* origin) {
    AddIf(_clickOrigins, origin);
    AddIf(_swipeOrigins, origin);
    AddIf(_backButtonOrigins, origin);
    AddIf(_closeButtonOrigins, origin);
}

void AppInput::RegisterObserver(IObserver* observer) {
    AddIf(_hitObservers, observer);
    AddIf(_hwButtonsObservers, observer);
    AddIf(_controllerUsageObservers, observer);
    AddIf(_outsideClickObservers, observer);
    AddIf(_outsideSwipeObservers, observer);
    AddIf(_outsidePageSwipeObservers, observer);
}

// The casts need the object's full type. Call this no later than the destructor of the class that
// implements the interfaces; from a base destructor they would find nothing to remove.
void AppInput::UnregisterObserver(IObserver* observer) {
    RemoveFirst(_hitObservers, observer);
    RemoveFirst(_hwButtonsObservers, observer);
    RemoveFirst(_controllerUsageObservers, observer);
    RemoveFirst(_outsideClickObservers, observer);
    RemoveFirst(_outsideSwipeObservers, observer);
    RemoveFirst(_outsidePageSwipeObservers, observer);
}

void AppInput::UnregisterOrigin(IOrigin* origin) {
    RemoveFirst(_clickOrigins, origin);
    RemoveFirst(_swipeOrigins, origin);
    RemoveFirst(_backButtonOrigins, origin);
    RemoveFirst(_closeButtonOrigins, origin);
}

void AppInput::Interact(const engine::Transform& raySource, bool useController) {
    // Refreshes the shared hits first, because the interactions below work on this frame's result.
    HitsInfo::PopulateByRaycast(raySource.position(), raySource.forward());
    _focusInteraction.Interact();
    _hoverInteraction.Interact();
    _swipeInteraction.Interact(_swipeOrigins, _outsideSwipeObservers, _outsidePageSwipeObservers);
    _clickInteraction.Interact(_clickOrigins, _hitObservers, _outsideClickObservers);
    _buttonsInteraction.Interact(_backButtonOrigins, _closeButtonOrigins, _hwButtonsObservers);
    _controllerUsageInteraction.Interact(useController, _controllerUsageObservers);
}

}  // namespace corvalin
