// The projection presenter over both eyes: applies the projection, the per-eye picture size, the
// picture texture, the zoom and the head-locked flat screen (HUD) to the two eye screens, and
// switches the cinema theatre around a flat screen. Registered in the container at start-up.
// Main thread only. The view and the eyes are scene components that live for the run; the presenter
// refers to them and owns neither.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/math/Vector2.h"
#include "media/player/EyeState.h"
#include "media/player/IEyeSphereView.h"
#include "media/player/IEyeSpheresView.h"

namespace corvalin {

class VideoSpheres {
public:
    static constexpr float ZOOM_STEP = 0.125f;
    static constexpr float MIN_ZOOM = 0.5f;
    static constexpr float MAX_ZOOM = 4.0f;

    VideoSpheres(IEyeSpheresView* view, IEyeSphereView* leftEye, IEyeSphereView* rightEye, float zoomLevel = 1.0f)
        : _view(view), _leftEye(leftEye), _rightEye(rightEye), _zoomLevel(zoomLevel) {}

    // Per eye, left then right: panoramic flag, stereo layout, sphere type; then the theatre is on
    // exactly when the picture is flat and neither eye is in HUD mode.
    void SetEyeState(const corvalin::EyeState& eyeState);
    const corvalin::EyeState& EyeState() const { return _eyeState; }
    // The whole picture's size; each eye gets its half for a stereo layout (set the projection first).
    void SetDimensions(float x, float y);
    // The picture size per eye.
    engine::Vector2 Dimensions() const { return _dimensions; }
    // The whole picture's size as last set.
    engine::Vector2 PictureSize() const { return _pictureSize; }
    void SetRenderTexture(const std::shared_ptr<engine::Texture>& texture);
    // Both eyes, then the theatre flips whatever the eyes did.
    void ToggleHUD();
    void ZoomIn() { SetZoomLevel(std::min(_zoomLevel + ZOOM_STEP, MAX_ZOOM)); }
    void ZoomOut() { SetZoomLevel(std::max(_zoomLevel - ZOOM_STEP, MIN_ZOOM)); }
    float ZoomLevel() const { return _zoomLevel; }
    void SetZoomLevel(float level);
    void SetCameras(engine::Camera* leftCamera, engine::Camera* rightCamera);
    void SetActive(bool active);

private:
    IEyeSpheresView* _view;
    IEyeSphereView* _leftEye;
    IEyeSphereView* _rightEye;
    float _zoomLevel;
    corvalin::EyeState _eyeState;
    engine::Vector2 _dimensions;
    engine::Vector2 _pictureSize;
};

}  // namespace corvalin
