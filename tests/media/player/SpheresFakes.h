// Eye views that only keep what the projection presenter sets, for tests of the controls that
// change the projection.
#pragma once

#include <memory>

#include "media/player/IEyeSphereView.h"
#include "media/player/IEyeSpheresView.h"

namespace corvalin::testing {

class FakeEye : public IEyeSphereView {
public:
    void SetStereoMode(StereoVideoType) override {}
    void SetSphericalType(SphericalType) override {}
    void SetIsPanoramic(bool) override {}
    void SetDimensions(engine::Vector2 value) override { dimensions = value; }
    void SetRenderTexture(std::shared_ptr<engine::Texture>) override {}
    void SetCameraZoom(float level) override { zoom = level; }
    void SetEyeCamera(engine::Camera*) override {}
    void ToggleHUD() override { hud = !hud; }
    void SetActive(bool) override {}
    bool IsHUD() const override { return hud; }

    engine::Vector2 dimensions;
    float zoom = 1.0f;
    bool hud = false;
};

class FakeCinema : public IEyeSpheresView {
public:
    void SetActiveCinema(bool) override {}
    void ToggleCinema() override {}
};

}  // namespace corvalin::testing
