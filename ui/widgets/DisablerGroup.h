// The canvas-group disablers of the windows behind one dialog, dimmed and brought back together.
// Scene component, main thread only.
#pragma once

#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "ui/widgets/CanvasGroupDisabler.h"

namespace corvalin {

class DisablerGroup : public engine::Component {
public:
    DisablerGroup() = default;
    explicit DisablerGroup(std::vector<engine::Ref<CanvasGroupDisabler>> disablers) : _disablers(std::move(disablers)) {}
    DisablerGroup(const DisablerGroup& other) = default;

    // Disable on each, in order; a disabler that is gone is skipped.
    void ShowDisablers();
    // Enable on each.
    void HideDisablers();

    void RemapReferences(const engine::CloneMap& map) override { map.RemapAll(_disablers); }

private:
    std::vector<engine::Ref<CanvasGroupDisabler>> _disablers;
};

}  // namespace corvalin
