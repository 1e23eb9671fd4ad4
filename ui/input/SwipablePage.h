// A swipe receiver that turns the pages of a page indicator: left for the next page, right for the
// previous one. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "ui/input/InputTargets.h"
#include "ui/input/SwipeActions.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class SwipablePage : public engine::Component, public ISwipeTarget {
public:
    SwipablePage() = default;
    explicit SwipablePage(VRPages* vrPages) : _vrPages(vrPages) {}
    SwipablePage(const SwipablePage& other) = default;

    void Swipe(corvalin::Swipe direction) override { SwipeActions::TurnPage(_vrPages.get(), direction); }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_vrPages); }

private:
    engine::Ref<VRPages> _vrPages;
};

}  // namespace corvalin
