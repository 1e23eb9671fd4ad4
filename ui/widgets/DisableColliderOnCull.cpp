/*
 * Ties a collider's enabled state to a graphic's cull event, subscribing in OnEnable and dropping
 * the subscription in OnDisable.
 */
#include "ui/widgets/DisableColliderOnCull.h"

namespace corvalin {

void DisableColliderOnCull::OnEnable() {
    if (!_collider) _collider = GetComponent<engine::Collider>();
    if (!_maskableGraphic) _maskableGraphic = GetComponent<engine::ui::MaskableGraphic>();
    if (!_maskableGraphic) return;
    // The listener holds a reference it can test, so an event arriving after this component is
    // gone does nothing.
    engine::Ref<DisableColliderOnCull> self(this);
    _maskableGraphic->onCullStateChanged().AddListener([self](bool isCulled) {
        if (self) self->OnCullStateChanges(isCulled);
    });
}

void DisableColliderOnCull::OnCullStateChanges(bool isCulled) {
    if (_collider) _collider->SetEnabled(!isCulled);
}

void DisableColliderOnCull::OnDisable() {
    if (_maskableGraphic) _maskableGraphic->onCullStateChanged().RemoveAllListeners();
}

}  // namespace corvalin
