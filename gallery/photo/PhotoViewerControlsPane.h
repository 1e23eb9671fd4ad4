// One set of the photo viewer's buttons (the flat mode's or the other modes'), filled in the scene.
// Main thread only.
#pragma once

#include "engine/kernel/Object.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

struct PhotoViewerControlsPane {
    engine::Ref<VRButton> PrevButton;
    engine::Ref<VRButton> NextButton;
    engine::Ref<VRButton> SwitchViewModeButton;
};

}  // namespace corvalin
