// The mode settings window's scene references: the seven choice buttons, the markers of the current
// projection and stereo layout, and the two position indicators. Plain data, set by the scene
// builder; main thread only (the references are scene objects).
#pragma once

#include "engine/kernel/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

struct ModeSettingsParams {
    engine::Ref<VRButton> PanoramicButton;
    engine::Ref<VRButton> Panoramic270Button;
    engine::Ref<VRButton> Panoramic180Button;
    engine::Ref<VRButton> FlatButton;
    engine::Ref<VRButton> VerticalStereoButton;
    engine::Ref<VRButton> HorizontalStereoButton;
    engine::Ref<VRButton> MonoButton;

    engine::Ref<engine::ui::Image> PanoramicButtonImage;
    engine::Ref<engine::ui::Image> Panoramic270ButtonImage;
    engine::Ref<engine::ui::Image> Panoramic180ButtonImage;
    engine::Ref<engine::ui::Image> FlatButtonImage;
    engine::Ref<engine::ui::Image> VerticalSterioImage;
    engine::Ref<engine::ui::Image> HorizontalStereoImage;
    engine::Ref<engine::ui::Image> MonoImage;

    engine::Ref<engine::ui::Scrollbar> FlatPanScrollbar;
    engine::Ref<engine::ui::Scrollbar> SwitchStereoScrollbar;

    // Points every reference into a copied tree.
    void Remap(const engine::CloneMap& map);
};

}  // namespace corvalin
