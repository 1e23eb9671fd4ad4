// One eye's screen: a sphere for panoramic pictures (a 360, 270 or 180 degree mesh) and a flat quad
// on its holder, each with its own material instance, only one shown (through the renderer toggler).
// The eye's camera renders only this eye. In HUD mode the quad's holder follows the head at the
// distance it had when HUD mode began; panoramic pictures end HUD mode, and so does disabling the
// eye. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "media/player/IEyeSphereView.h"
#include "ui/widgets/RendererToggler.h"

namespace corvalin {

// The three sphere meshes and the Euler angles applied with each.
struct SphericalSettings {
    std::shared_ptr<engine::Mesh> Mesh360;
    std::shared_ptr<engine::Mesh> Mesh270;
    std::shared_ptr<engine::Mesh> Mesh180;
    engine::Vector3 Rotation360;
    engine::Vector3 Rotation270;
    engine::Vector3 Rotation180;
};

class EyeSphereComponent : public engine::Component, public IEyeSphereView {
public:
    static constexpr int SPHERE_RENDERER = 0;
    static constexpr int QUAD_RENDERER = 1;
    static constexpr float INITIAL_FOV = 60.0f;
    static constexpr const char* EXPOSURE = "_Exposure";

    // What the scene sets.
    struct Setup {
        engine::StereoTargetEyeMask targetEye = engine::StereoTargetEyeMask::Both;
        engine::MeshRenderer* sphereRenderer = nullptr;
        engine::MeshRenderer* quadRenderer = nullptr;
        bool isPanoramic = true;
        SphericalSettings sphericalSettings;
        engine::Transform* quadHolder = nullptr;
        RendererToggler* meshToggler = nullptr;
        // The video environment's own skybox material, darkened behind panoramic pictures.
        std::shared_ptr<engine::Material> skyboxMaterial;
    };

    explicit EyeSphereComponent(Setup setup);
    EyeSphereComponent(const EyeSphereComponent&) = delete;

    void OnEnable() override;
    void OnDisable() override;

    void SetStereoMode(StereoVideoType mode) override;
    void SetSphericalType(SphericalType type) override;
    void SetIsPanoramic(bool panoramic) override;
    void SetDimensions(engine::Vector2 dimensions) override;
    void SetRenderTexture(std::shared_ptr<engine::Texture> texture) override;
    // The active surface's main texture.
    std::shared_ptr<engine::Texture> RenderTexture();
    void SetCameraZoom(float zoomLevel) override;
    void SetEyeCamera(engine::Camera* camera) override;
    // Flat pictures only; ignored when panoramic.
    void ToggleHUD() override;
    void SetActive(bool active) override;
    bool IsHUD() const override { return _isHUD; }

    bool IsPanoramic() const { return _isPanoramic; }
    engine::Vector2 Dimensions() const { return _dimensions; }
    // The two material instances: sphere, quad.
    const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return _materials; }

private:
    void Initialize();
    void UpdateActiveRenderer();
    void EnterHUD();
    void LeaveHUD();
    engine::Routine FollowHead(float distance);

    Setup _setup;
    engine::Ref<engine::MeshRenderer> _sphereRenderer;
    engine::Ref<engine::MeshRenderer> _quadRenderer;
    engine::Ref<engine::Transform> _quadHolder;
    engine::Ref<RendererToggler> _meshToggler;
    bool _isPanoramic;

    engine::Ref<engine::Camera> _eyeCamera;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    engine::Vector2 _dimensions;
    engine::Ref<engine::Transform> _quadTransform;
    engine::Vector2 _initialQuadScale;
    float _quadRatio = 1.0f;
    engine::Ref<engine::MeshFilter> _sphereMeshFilter;
    bool _initialized = false;
    engine::Vector3 _initialQuadPosition;
    engine::Quaternion _initialQuadRotation;
    bool _isHUD = false;
    engine::RoutineHandle _followRoutine;
};

}  // namespace corvalin
