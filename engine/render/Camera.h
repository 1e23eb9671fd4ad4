// A camera kept as data: projection, which eye it renders for, what it sees and where it renders to.
// Main thread only.
//
// The engine's list of cameras holds the enabled cameras on active objects, in the order they became
// so. On a headset the VR runtime turns every camera that renders for an eye with the head.
#pragma once

#include <memory>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class StereoTargetEyeMask { None = 0, Left = 1, Right = 2, Both = 3 };
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    // The first camera in the list whose object is tagged "MainCamera", or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    // Vertical field of view in degrees.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    StereoTargetEyeMask stereoTargetEye() const { return _targetEye; }
    void SetStereoTargetEye(StereoTargetEyeMask eye) { _targetEye = eye; }
    // Bit n set: objects on layer n are drawn. -1 (every layer) by default.
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    // Cameras draw in increasing depth.
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color backgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // Null: the screen (or the eye's half of it).
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    StereoTargetEyeMask _targetEye = StereoTargetEyeMask::Both;
    int _cullingMask = -1;
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.192f, 0.302f, 0.475f, 0.0f};
    std::shared_ptr<RenderTexture> _target;
};

}  // namespace engine
