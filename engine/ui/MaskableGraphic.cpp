/*
 * Reports cull changes as events, and keeps the graphic registered with CanvasUpdate from enabling
 * to disabling.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/ui/CanvasUpdate.h"

namespace engine::ui {

void MaskableGraphic::SetCulled(bool culled) {
    if (culled == _culled) return;
    // Stored before the event, so listeners that ask isCulled() see the new state.
    _culled = culled;
    _onCullStateChanged.Invoke(culled);
}

void MaskableGraphic::OnEnable() { CanvasUpdate::Register(this); }

void MaskableGraphic::OnDisable() { CanvasUpdate::Unregister(this); }

}  // namespace engine::ui
