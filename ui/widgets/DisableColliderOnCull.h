// Switches a widget's collider off while its mask culls it (scrolled out of view), so a hidden
// widget cannot be gazed at. Both default to the components on its own object. Disabling it removes
// every code listener of the widget's cull event, its own and any other. Scene component, main
// thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/physics/Collider.h"
#include "engine/ui/MaskableGraphic.h"

namespace corvalin {

class DisableColliderOnCull : public engine::Component {
public:
    DisableColliderOnCull() = default;
    DisableColliderOnCull(engine::Collider* collider, engine::ui::MaskableGraphic* maskableGraphic)
        : _collider(collider), _maskableGraphic(maskableGraphic) {}
    DisableColliderOnCull(const DisableColliderOnCull& other) = default;

    void OnCullStateChanges(bool isCulled);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_collider);
        map.Remap(_maskableGraphic);
    }

private:
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::ui::MaskableGraphic> _maskableGraphic;
};

}  // namespace corvalin
