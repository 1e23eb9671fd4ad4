/*
 * Sets up one eye's two surfaces a single time, on the first enable or on the first setter that
 * needs them, then applies each picture property to them. The stereo layout and the texture go to
 * both materials, so changing between sphere and quad is just a switch of the active renderer. The
 * pose and scale read during setup stay the reference for fitting later pictures and for putting
 * the holder back when HUD mode ends. In HUD mode a routine moves the holder once a frame until it
 * is cancelled.
 */
#include "media/player/EyeSphereComponent.h"

#include <cmath>

#include "core/async/AsyncManager.h"
#include "core/util/CameraUtils.h"
#include "engine/async/RoutineWaits.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/MainThread.h"

namespace corvalin {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

EyeSphereComponent::EyeSphereComponent(Setup setup)
    : _setup(std::move(setup)),
      _sphereRenderer(_setup.sphereRenderer),
      _quadRenderer(_setup.quadRenderer),
      _quadHolder(_setup.quadHolder),
      _meshToggler(_setup.meshToggler),
      _isPanoramic(_setup.isPanoramic) {}

void EyeSphereComponent::OnEnable() { Initialize(); }

// Enabling again does not resume HUD mode: the holder is back at its initial pose and the viewer
// has to toggle once more.
void EyeSphereComponent::OnDisable() {
    if (_isHUD) LeaveHUD();
}

void EyeSphereComponent::Initialize() {
    // Setup must not run twice: a second pass would take an already fitted scale as the initial
    // one and undo the half turn of the quad.
    if (_initialized) return;
    ENGINE_ASSERT(_sphereRenderer && _quadRenderer && _quadHolder && _meshToggler,
                  "an eye screen needs its two renderers, its quad holder and its renderer toggler");
    _initialized = true;
    _quadTransform = _quadRenderer->transform();
    _initialQuadPosition = _quadHolder->position();
    _initialQuadRotation = _quadHolder->rotation();
    const Vector3 scale = _quadTransform->localScale();
    _initialQuadScale = Vector2(scale.x, scale.y);
    // Height over width, so a quad scaled 16 by 9 gives 0.5625.
    _quadRatio = scale.y / scale.x;
    _renderers = {_sphereRenderer, _quadRenderer};
    // The order must match SPHERE_RENDERER (0) and QUAD_RENDERER (1), because RenderTexture
    // indexes this list with them.
    _materials = {_sphereRenderer->material(), _quadRenderer->material()};
    _meshToggler->SetRenderers(_renderers);
    _sphereMeshFilter = _sphereRenderer->GetComponent<engine::MeshFilter>();
    // Covers a camera handed over before setup; SetEyeCamera does the same for one that comes
    // later.
    if (engine::Camera* camera = _eyeCamera.get()) camera->SetStereoTargetEye(_setup.targetEye);
    UpdateActiveRenderer();
    _quadTransform->Rotate(Vector3(0, 0, 180), engine::Space::Self);
}

void EyeSphereComponent::UpdateActiveRenderer() {
    const int active = _isPanoramic ? SPHERE_RENDERER : QUAD_RENDERER;
    if (_meshToggler->ActiveRendererId() != active) _meshToggler->SetActiveRendererId(active);
}

void EyeSphereComponent::SetIsPanoramic(bool panoramic) {
    Initialize();
    // HUD mode has to end while leaving it is still possible: once the picture is panoramic,
    // ToggleHUD returns early.
    if (panoramic && _isHUD) LeaveHUD();
    _isPanoramic = panoramic;
    if (_setup.skyboxMaterial) _setup.skyboxMaterial->SetFloat(EXPOSURE, panoramic ? 0.0f : 1.0f);
    UpdateActiveRenderer();
}

// Selects this eye's part of a shared picture through texture scale and offset. With
// HorizontalStereo the right eye samples u from 0.5 to 1 and any other target eye 0 to 0.5;
// VerticalStereo splits v the same way. Other modes show the whole picture.
void EyeSphereComponent::SetStereoMode(StereoVideoType mode) {
    Initialize();
    const bool rightEye = _setup.targetEye == engine::StereoTargetEyeMask::Right;
    Vector2 scale(1, 1);
    Vector2 offset(0, 0);
    if (mode == StereoVideoType::VerticalStereo) {
        scale = Vector2(1, 0.5f);
        if (rightEye) offset = Vector2(0, 0.5f);
    } else if (mode == StereoVideoType::HorizontalStereo) {
        scale = Vector2(0.5f, 1);
        if (rightEye) offset = Vector2(0.5f, 0);
    }
    for (const auto& material : _materials) {
        material->SetMainTextureScale(scale);
        material->SetMainTextureOffset(offset);
    }
}

void EyeSphereComponent::SetSphericalType(SphericalType type) {
    Initialize();
    const SphericalSettings& settings = _setup.sphericalSettings;
    std::shared_ptr<engine::Mesh> mesh;
    Quaternion rotation;
    switch (type) {
        case SphericalType::ST360:
            mesh = settings.Mesh360;
            rotation = Quaternion::Euler(settings.Rotation360);
            break;
        case SphericalType::ST270:
            mesh = settings.Mesh270;
            // This mesh takes an extra half turn about the y axis, on top of the x axis turn that
            // all three types get below.
            rotation = Quaternion::Euler(settings.Rotation270) * Quaternion::AngleAxis(180, Vector3::up());
            break;
        case SphericalType::ST180:
            mesh = settings.Mesh180;
            rotation = Quaternion::Euler(settings.Rotation180);
            break;
    }
    if (engine::MeshFilter* filter = _sphereMeshFilter.get()) filter->SetSharedMesh(mesh);
    _sphereRenderer->transform()->SetLocalRotation(rotation * Quaternion::AngleAxis(180, Vector3::right()));
}

void EyeSphereComponent::SetRenderTexture(std::shared_ptr<engine::Texture> texture) {
    Initialize();
    for (const auto& material : _materials) material->SetMainTexture(texture);
}

std::shared_ptr<engine::Texture> EyeSphereComponent::RenderTexture() {
    Initialize();
    return _materials[_isPanoramic ? SPHERE_RENDERER : QUAD_RENDERER]->mainTexture();
}

// Fits the picture inside the quad's initial scale, keeping its proportions. With an initial 16 by
// 9, a 2000 by 1000 picture has ratio 0.5, below 0.5625, so it keeps width 16 and gets height 8; a
// 1000 by 1000 picture keeps height 9 and gets width 9.
void EyeSphereComponent::SetDimensions(Vector2 dimensions) {
    Initialize();
    _dimensions = dimensions;
    const float ratio = dimensions.y / dimensions.x;
    Vector3 scale = _quadTransform->localScale();
    // Dimensions of 0 by 0 give NaN, which fails every comparison and would otherwise reach the
    // last branch and make the width NaN.
    if (std::isnan(ratio)) {
        scale = Vector3(_initialQuadScale.x, _initialQuadScale.y, 0);
    } else if (ratio < _quadRatio) {
        scale.x = _initialQuadScale.x;
        scale.y = ratio * _initialQuadScale.x;
    } else {
        scale.y = _initialQuadScale.y;
        scale.x = _initialQuadScale.y / ratio;
    }
    _quadTransform->SetLocalScale(scale);
}

void EyeSphereComponent::SetCameraZoom(float zoomLevel) {
    // A zoom level of 2 halves the field of view from 60 to 30 degrees, which magnifies the
    // picture.
    if (engine::Camera* camera = _eyeCamera.get()) camera->SetFieldOfView(INITIAL_FOV / zoomLevel);
}

void EyeSphereComponent::SetEyeCamera(engine::Camera* camera) {
    _eyeCamera = camera;
    if (camera && _initialized) camera->SetStereoTargetEye(_setup.targetEye);
}

void EyeSphereComponent::ToggleHUD() {
    Initialize();
    if (_isPanoramic) return;
    if (_isHUD) {
        LeaveHUD();
    } else {
        EnterHUD();
    }
}

void EyeSphereComponent::EnterHUD() {
    engine::Transform* camera = CameraUtils::CameraTransform();
    // Without a registered VR camera there is no head to follow.
    if (!camera) return;
    _isHUD = true;
    // Measured once from the holder's initial position, so the screen keeps this distance however
    // the head moves afterwards.
    const float distance = Vector3::Distance(camera->position(), _initialQuadPosition);
    _followRoutine = AsyncManager::EvaluateRoutine(FollowHead(distance));
}

void EyeSphereComponent::LeaveHUD() {
    _isHUD = false;
    // Cancelled before the holder is put back, so that no later step of the routine moves it away
    // again.
    AsyncManager::CancelRoutine(_followRoutine);
    _followRoutine = {};
    if (engine::Transform* holder = _quadHolder.get()) {
        holder->SetPositionAndRotation(_initialQuadPosition, _initialQuadRotation);
    }
}

// Loops until LeaveHUD cancels it. The camera is looked up anew each frame; while there is none,
// the holder keeps its last pose.
engine::Routine EyeSphereComponent::FollowHead(float distance) {
    engine::Ref<engine::Transform> holder = _quadHolder;
    while (true) {
        engine::Transform* camera = CameraUtils::CameraTransform();
        if (camera && holder) {
            const Vector3 forward = camera->forward();
            // The holder sits straight ahead and faces back along the view: a camera at the origin
            // looking along +z with distance 3 puts it at (0, 0, 3), looking along -z.
            holder->SetPositionAndRotation(camera->position() + forward * distance, Quaternion::LookRotation(-forward));
        }
        co_await engine::NextFrame();
    }
}

void EyeSphereComponent::SetActive(bool active) { gameObject()->SetActive(active); }

}  // namespace corvalin
