// A tooltip target set up in the scene: the key of its text and the transform the tooltip is shown
// at. Scene component, main thread only.
#pragma once

#include <string>
#include <utility>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "ui/input/ITooltipTarget.h"

namespace corvalin {

class TooltipComponent : public engine::Component, public ITooltipTarget {
public:
    TooltipComponent() = default;
    TooltipComponent(std::string localizationKey, engine::Transform* transform)
        : _localizationKey(std::move(localizationKey)), _transform(transform) {}
    TooltipComponent(const TooltipComponent& other) = default;

    engine::Transform* GetTransform() override { return _transform.get(); }
    std::string GetLocalizationKey() override { return _localizationKey; }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_transform); }

private:
    std::string _localizationKey;
    engine::Ref<engine::Transform> _transform;
};

}  // namespace corvalin
