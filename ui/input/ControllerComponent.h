// The controller's view in the platform scene: its transform (moved by the arm model, the ray source
// while a controller is in use), the pointer dot and its two colours. Main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "ui/input/ArmModel.h"
#include "ui/input/Controller.h"
#include "ui/input/IControllerView.h"

namespace corvalin {

class ControllerComponent : public engine::Component, public IControllerView {
public:
    static constexpr float POINTER_DISTANCE = 15.0f;

    struct SceneValues {
        engine::Transform* transform = nullptr;
        engine::Transform* pointerTransform = nullptr;
        engine::MeshRenderer* pointerMesh = nullptr;
        engine::Color activeColor = engine::Color(1, 1, 1, 1);
        engine::Color inactiveColor = engine::Color(1, 1, 1, 0.5f);
    };

    ControllerComponent() = default;
    explicit ControllerComponent(const SceneValues& values);
    ControllerComponent(const ControllerComponent& other);

    void SetVisible(bool visible) override;
    engine::Transform* RaySource() override { return _transform.get(); }
    Controller* Presenter() override;
    void StartInteraction() override { _ready = true; }
    void SetPointerPosition(const engine::Vector3& pointPosition, bool active) override;
    void SetPointerOutside() override;

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    const ArmModel& armModel() const { return _armModel; }

private:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> _pointerTransform;
    engine::Ref<engine::MeshRenderer> _pointerMesh;
    engine::Color _activeColor;
    engine::Color _inactiveColor;
    std::shared_ptr<Controller> _presenter;
    ArmModel _armModel;
    bool _ready = false;
};

}  // namespace corvalin
