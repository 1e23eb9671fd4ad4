// The UI's once-a-frame work, run by the frame loop at the end of every frame (after the late
// updates and routines): layout groups whose set of laid-out children changed mark themselves, the
// marked layouts are rebuilt, then maskable graphics are culled against the rectangular masks above
// them. Tests and code that need the result at once call PerformUpdate. Main thread only.
#pragma once

namespace engine::ui {

class LayoutGroup;
class MaskableGraphic;

class CanvasUpdate {
public:
    static void PerformUpdate();
    // Installs the end-of-frame hook (once; later calls do nothing).
    static void EnsureInstalled();

    // Enabled widgets take part in the update; the first registration installs the frame hook.
    static void Register(MaskableGraphic* graphic);
    static void Unregister(MaskableGraphic* graphic);
    static void Register(LayoutGroup* group);
    static void Unregister(LayoutGroup* group);
};

}  // namespace engine::ui
