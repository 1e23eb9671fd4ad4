/*
 * Lets the user change how the playing video is projected. Awake wires each button to one
 * projection or stereo choice, and Open hands in the spheres those choices act on. A choice reads
 * the spheres' whole state, changes its own part and writes the state back. The spheres pointer
 * links these steps: while it is null, before Open and after Close, the choices do nothing.
 */
#include "media/player/ModeSettingsWindow.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

namespace {

// Like the two helpers below, skips a control that is missing, so a scene may leave some of them
// out.
void Bind(const engine::Ref<VRButton>& button, std::function<void()> action) {
    if (button) button->OnButtonClick.AddListener(std::move(action));
}

void Show(const engine::Ref<engine::ui::Image>& marker, bool shown) {
    if (marker) marker->gameObject()->SetActive(shown);
}

void Place(const engine::Ref<engine::ui::Scrollbar>& indicator, float value) {
    if (indicator) indicator->SetValue(value);
}

}  // namespace

void ModeSettingsWindow::Awake() {
    // The handlers hold a reference to the window and test it at the click, so one that outlives
    // the window does nothing.
    engine::Ref<ModeSettingsWindow> self(this);
    auto projection = [self](bool panoramic, SphericalType type) {
        return [self, panoramic, type] {
            if (self) self->SetProjection(panoramic, type);
        };
    };
    auto stereo = [self](StereoVideoType layout) {
        return [self, layout] {
            if (self) self->SetStereo(layout);
        };
    };
    // The sphere type given for flat has no effect: SetProjection ignores it when panoramic is
    // false.
    Bind(_controls.FlatButton, projection(false, SphericalType::ST360));
    Bind(_controls.PanoramicButton, projection(true, SphericalType::ST360));
    Bind(_controls.Panoramic270Button, projection(true, SphericalType::ST270));
    Bind(_controls.Panoramic180Button, projection(true, SphericalType::ST180));
    Bind(_controls.VerticalStereoButton, stereo(StereoVideoType::VerticalStereo));
    Bind(_controls.HorizontalStereoButton, stereo(StereoVideoType::HorizontalStereo));
    Bind(_controls.MonoButton, stereo(StereoVideoType::Mono));

    _modalView = GetComponent<ModalView>();
    if (_modalView) _modalView->SetFadeParams(FadeCanvasParams{0.3f, 0.2f, 1.0f});
    // Only the bottom row may follow this return, since a window without an anchor skips the rest
    // of Awake.
    if (!_bottomRowTransform) return;
    _bottomPanel = BottomPanel::CloseRow(_bottomRowTransform.get(), [self] {
        if (self) self->Close();
    });
}

void ModeSettingsWindow::Open(VideoSpheres* spheres) {
    gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object(gameObject());
    if (_modalView) {
        // Switching the object off is left to this callback; Close itself only asks the modal view
        // to close.
        _modalView->ShowModal([object] {
            if (object) object->SetActive(false);
        });
    }
    _spheres = spheres;
    if (_spheres) ShowMarkers(_spheres->EyeState());
}

void ModeSettingsWindow::Close() {
    // Cleared before the modal view closes, so a choice clicked from then on changes nothing.
    _spheres = nullptr;
    if (_modalView) _modalView->CloseModal();
}

void ModeSettingsWindow::SetProjection(bool panoramic, SphericalType type) {
    if (!_spheres) return;
    // Starting from the current state keeps the stereo layout when only the projection changes.
    EyeState state = _spheres->EyeState();
    state.IsPanoramic = panoramic;
    if (panoramic) state.SphericalType = type;  // flat keeps the sphere type
    _spheres->SetEyeState(state);
}

void ModeSettingsWindow::SetStereo(StereoVideoType stereo) {
    if (!_spheres) return;
    EyeState state = _spheres->EyeState();
    state.StereoVideoType = stereo;
    // The picture size is taken before the new state is set and given back after it, so the
    // dimensions are applied under the new layout.
    const engine::Vector2 picture = _spheres->PictureSize();
    _spheres->SetEyeState(state);
    _spheres->SetDimensions(picture.x, picture.y);
}

void ModeSettingsWindow::ShowMarkers(const EyeState& state) {
    // Flat is tested before the sphere type, which a flat state still carries: flat with ST180
    // shows only the flat marker and places the indicator at 1.0, while panoramic with ST180 gives
    // the 180 marker and 0.7.
    const bool flat = !state.IsPanoramic;
    Show(_controls.FlatButtonImage, flat);
    Show(_controls.Panoramic180ButtonImage, !flat && state.SphericalType == SphericalType::ST180);
    Show(_controls.Panoramic270ButtonImage, !flat && state.SphericalType == SphericalType::ST270);
    Show(_controls.PanoramicButtonImage, !flat && state.SphericalType == SphericalType::ST360);
    Place(_controls.FlatPanScrollbar, flat                                          ? FLAT_POSITION
                                      : state.SphericalType == SphericalType::ST180 ? PANORAMIC_180_POSITION
                                      : state.SphericalType == SphericalType::ST270 ? PANORAMIC_270_POSITION
                                                                                    : PANORAMIC_360_POSITION);
    const StereoVideoType stereo = state.StereoVideoType;
    Show(_controls.MonoImage, stereo == StereoVideoType::Mono);
    Show(_controls.VerticalSterioImage, stereo == StereoVideoType::VerticalStereo);
    Show(_controls.HorizontalStereoImage, stereo == StereoVideoType::HorizontalStereo);
    // Whatever is neither mono nor vertical lands on the horizontal position, 0.5, so a further
    // layout would need its own branch.
    Place(_controls.SwitchStereoScrollbar, stereo == StereoVideoType::Mono             ? MONO_POSITION
                                           : stereo == StereoVideoType::VerticalStereo ? VERTICAL_STEREO_POSITION
                                                                                       : HORIZONTAL_STEREO_POSITION);
}

// The modal view and the bottom panel are left out because a copy does not take them over; its own
// Awake fills them in.
void ModeSettingsWindow::RemapReferences(const engine::CloneMap& map) {
    _controls.Remap(map);
    map.Remap(_bottomRowTransform);
}

}  // namespace corvalin
