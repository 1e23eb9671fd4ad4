// Places a pointing controller in front of the user from its orientation alone: a torso facing
// forward, a neck at the head, an elbow, a wrist and the controller, the arm extending as the
// controller is raised. Positions in scene units relative to the head. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "ui/input/InputOrigins.h"

namespace corvalin {

class ArmModel {
public:
    static constexpr float EXTENSION_WEIGHT = 0.4f;
    static constexpr float MIN_EXTENSION_ANGLE = 7.0f;
    static constexpr float MAX_EXTENSION_ANGLE = 60.0f;
    static constexpr float ELBOW_BEND_RATIO = 0.6f;
    static constexpr bool IS_LOCKED_TO_NECK = false;

    // Moves and turns the controller's transform for this frame.
    void UpdateArm(IControllerStateOrigin& origin, const engine::Transform& headTransform,
                   engine::Transform& controllerTransform);

    const engine::Vector3& elbowPosition() const { return _elbowPosition; }
    const engine::Vector3& wristPosition() const { return _wristPosition; }
    const engine::Vector3& controllerPosition() const { return _controllerPosition; }
    const engine::Quaternion& wristRotation() const { return _wristRotation; }

private:
    void UpdateTorsoDirection() { _torsoRotation = engine::Quaternion::identity(); }
    void UpdateNeckPosition() { _neckPosition = engine::Vector3::zero(); }
    void ApplyArmModel();
    void SetUntransformedJointPositions();

    engine::Vector3 _elbowRestPosition{0.195f, -0.5f, 0.005f};
    engine::Vector3 _wristRestPosition{0.0f, 0.0f, 0.25f};
    engine::Vector3 _controllerRestPosition{0.0f, 0.0f, 0.05f};
    engine::Vector3 _armExtensionOffset{-0.13f, 0.14f, 0.08f};
    engine::Vector3 _neckOffset{0.0f, 0.075f, 0.08f};
    engine::Vector3 _neckPosition;
    engine::Vector3 _elbowPosition;
    engine::Quaternion _elbowRotation = engine::Quaternion::identity();
    engine::Vector3 _wristPosition;
    engine::Quaternion _wristRotation = engine::Quaternion::identity();
    engine::Vector3 _controllerPosition;
    engine::Vector3 _handedMultiplier{1, 1, 1};
    engine::Quaternion _torsoRotation = engine::Quaternion::identity();
    bool _leftHand = false;
    const engine::Transform* _headTransform = nullptr;
    engine::Quaternion _controllerOrientation = engine::Quaternion::identity();
};

}  // namespace corvalin
