// A page-swipe observer: the input presenter delivers a swipe to it only when the ray ends on the
// collider of one of its Pages (the views the deck carousel currently shows) with no blocker in
// front; left then shows the next page of the indicator, right the previous one. Without a carousel
// it has no pages and hears nothing. Registered with the input presenter while enabled.
// Scene component, main thread only.
#pragma once

#include <functional>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Object.h"
#include "ui/input/AppInput.h"
#include "ui/input/InputObservers.h"
#include "ui/menus/ContinuousMenu.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class OutsideSwipablePage : public InjectedBehaviour, public IOutsidePageSwipeObserver {
public:
    OutsideSwipablePage() = default;
    explicit OutsideSwipablePage(VRPages* vrPages) : _vrPages(vrPages) {}
    // A copy keeps the page indicator; the carousel is set again by its owner.
    OutsideSwipablePage(const OutsideSwipablePage& other) : InjectedBehaviour(other), _vrPages(other._vrPages) {}

    // The deck carousel whose views are the pages; TView must be an IOutsidePage. Null clears it.
    template <typename TView>
    void SetDecksMenu(ContinuousMenu<TView>* decksMenu) {
        engine::Ref<ContinuousMenu<TView>> menu(decksMenu);
        if (!decksMenu) {
            _decksPages = nullptr;
            return;
        }
        _decksPages = [menu](std::vector<IOutsidePage*>& out) {
            if (!menu) return;
            for (TView* view : menu->Instances()) {
                if (view) out.push_back(view);
            }
        };
    }

    // Rebuilt on each call from the carousel's current instances.
    const std::vector<IOutsidePage*>& Pages() override;
    void Swipe(corvalin::Swipe direction) override;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_vrPages); }

private:
    Inject<AppInput> _appInput{this};
    engine::Ref<VRPages> _vrPages;
    std::function<void(std::vector<IOutsidePage*>&)> _decksPages;
    std::vector<IOutsidePage*> _pages;
    bool _registered = false;
};

}  // namespace corvalin
