// One tab of a tab strip: its button, the image shown while it is the active tab and the content
// object shown with it (may be absent). Main thread only: it refers to scene objects.
#pragma once

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

struct TabInfo {
    engine::Ref<VRButton> TabButton;
    engine::Ref<engine::ui::Image> ActivatedImage;
    engine::Ref<engine::GameObject> ContentToControl;
};

}  // namespace corvalin
