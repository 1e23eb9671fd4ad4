// A graphic that a rectangular mask above it (RectMask2D) can cull: once per frame, after the
// layout, the clipping pass marks it culled when its rectangle lies wholly outside a mask's
// rectangle, and raises onCullStateChanged(isCulled) on every change. Main thread only.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PersistentEvent.h"

namespace engine::ui {

class MaskableGraphic : public Graphic {
public:
    bool maskable() const { return _maskable; }
    void SetMaskable(bool value) { _maskable = value; }

    bool isCulled() const { return _culled; }
    PersistentEvent<bool>& onCullStateChanged() { return _onCullStateChanged; }
    // Records the cull state; raises the event when it changed. The clipping pass calls it.
    void SetCulled(bool culled);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _maskable = true;
    bool _culled = false;
    PersistentEvent<bool> _onCullStateChanged;
};

}  // namespace engine::ui
