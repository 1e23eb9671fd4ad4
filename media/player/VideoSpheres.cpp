/*
 * Passes every setting on to both eyes, so that they stay alike, and remembers the projection,
 * sizes and zoom. The per-eye size is worked out from the stored projection when SetDimensions
 * runs; a later SetEyeState does not recompute it.
 */
#include "media/player/VideoSpheres.h"

namespace corvalin {

void VideoSpheres::SetEyeState(const corvalin::EyeState& eyeState) {
    _eyeState = eyeState;
    for (IEyeSphereView* eye : {_leftEye, _rightEye}) {
        eye->SetIsPanoramic(eyeState.IsPanoramic);
        eye->SetStereoMode(eyeState.StereoVideoType);
        eye->SetSphericalType(eyeState.SphericalType);
    }
    _view->SetActiveCinema(!eyeState.IsPanoramic && !_leftEye->IsHUD() && !_rightEye->IsHUD());
}

void VideoSpheres::SetDimensions(float x, float y) {
    _pictureSize = engine::Vector2(x, y);
    _dimensions = _pictureSize;
    // A 3840 x 1920 picture gives each eye 1920 x 1920 here, or 3840 x 960 with the vertical
    // layout below.
    if (_eyeState.StereoVideoType == StereoVideoType::HorizontalStereo) _dimensions.x /= 2;
    if (_eyeState.StereoVideoType == StereoVideoType::VerticalStereo) _dimensions.y /= 2;
    _leftEye->SetDimensions(_dimensions);
    _rightEye->SetDimensions(_dimensions);
}

void VideoSpheres::SetRenderTexture(const std::shared_ptr<engine::Texture>& texture) {
    _leftEye->SetRenderTexture(texture);
    _rightEye->SetRenderTexture(texture);
}

void VideoSpheres::ToggleHUD() {
    _leftEye->ToggleHUD();
    _rightEye->ToggleHUD();
    _view->ToggleCinema();
}

// Takes the level as given; only ZoomIn and ZoomOut keep it between MIN_ZOOM and MAX_ZOOM.
void VideoSpheres::SetZoomLevel(float level) {
    _zoomLevel = level;
    _leftEye->SetCameraZoom(level);
    _rightEye->SetCameraZoom(level);
}

void VideoSpheres::SetCameras(engine::Camera* leftCamera, engine::Camera* rightCamera) {
    _leftEye->SetEyeCamera(leftCamera);
    _rightEye->SetEyeCamera(rightCamera);
}

void VideoSpheres::SetActive(bool active) {
    _leftEye->SetActive(active);
    _rightEye->SetActive(active);
}

}  // namespace corvalin
