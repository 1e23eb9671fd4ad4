// One eye's screen as the projection presenter drives it: a sphere for panoramic pictures and a flat
// quad, only one shown. Main thread only.
#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "media/player/SphericalType.h"
#include "media/player/StereoVideoType.h"

namespace corvalin {

class IEyeSphereView {
public:
    virtual ~IEyeSphereView() = default;
    virtual void SetStereoMode(StereoVideoType mode) = 0;
    virtual void SetSphericalType(SphericalType type) = 0;
    virtual void SetIsPanoramic(bool panoramic) = 0;
    // The picture size this eye shows (already halved for its stereo layout).
    virtual void SetDimensions(engine::Vector2 dimensions) = 0;
    virtual void SetRenderTexture(std::shared_ptr<engine::Texture> texture) = 0;
    virtual void SetCameraZoom(float zoomLevel) = 0;
    virtual void SetEyeCamera(engine::Camera* camera) = 0;
    virtual void ToggleHUD() = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsHUD() const = 0;
};

}  // namespace corvalin
