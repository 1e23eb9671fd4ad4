/*
 * Redirects the window's scene references when its tree is copied, so the copy works on its own
 * controls.
 */
#include "media/player/ModeSettingsParams.h"

namespace corvalin {

void ModeSettingsParams::Remap(const engine::CloneMap& map) {
    // The loops run over addresses of the members because the fields themselves must change; a
    // reference added to the struct has to be added here too.
    for (auto* button : {&PanoramicButton, &Panoramic270Button, &Panoramic180Button, &FlatButton,
                         &VerticalStereoButton, &HorizontalStereoButton, &MonoButton}) {
        map.Remap(*button);
    }
    for (auto* image : {&PanoramicButtonImage, &Panoramic270ButtonImage, &Panoramic180ButtonImage, &FlatButtonImage,
                        &VerticalSterioImage, &HorizontalStereoImage, &MonoImage}) {
        map.Remap(*image);
    }
    map.Remap(FlatPanScrollbar);
    map.Remap(SwitchStereoScrollbar);
}

}  // namespace corvalin
