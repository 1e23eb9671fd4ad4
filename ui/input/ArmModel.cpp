/*
 * Estimates where a hand-held controller is from its orientation. UpdateArm sets the torso, hand
 * and neck inputs first, since ApplyArmModel reads them from fields, then writes the result to the
 * controller's transform.
 */
#include "ui/input/ArmModel.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace corvalin {

using engine::Quaternion;
using engine::Vector3;

void ArmModel::UpdateArm(IControllerStateOrigin& origin, const engine::Transform& headTransform,
                         engine::Transform& controllerTransform) {
    UpdateTorsoDirection();
    _leftHand = !origin.IsRightHand();
    _headTransform = &headTransform;
    _controllerOrientation = origin.Orientation();
    // Mirrors x for the left hand and enlarges the arm three times: the elbow's rest x of 0.195
    // becomes 0.585 on the right and -0.585 on the left.
    _handedMultiplier = Vector3(_leftHand ? -1.0f : 1.0f, 1.0f, 1.0f) * 3.0f;
    UpdateNeckPosition();
    ApplyArmModel();
    // Only the head's position is used, so turning the head does not swing the arm.
    controllerTransform.SetPosition(headTransform.position() + _controllerPosition);
    controllerTransform.SetRotation(_torsoRotation * _controllerOrientation);
}

void ArmModel::SetUntransformedJointPositions() {
    _elbowPosition = Vector3::Scale(_elbowRestPosition, _handedMultiplier);
    _wristPosition = Vector3::Scale(_wristRestPosition, _handedMultiplier);
    _controllerPosition = Vector3::Scale(_controllerRestPosition, _handedMultiplier);
}

void ArmModel::ApplyArmModel() {
    SetUntransformedJointPositions();

    // The controller's pitch above the horizon and its turn away from straight ahead.
    Quaternion rotation = Quaternion::Inverse(_torsoRotation) * _controllerOrientation;
    Vector3 forward = rotation * Vector3::forward();
    // The angle from straight up runs from 0 to 180, so this is 90 pointing up, 0 at the horizon
    // and -90 pointing down.
    float xAngle = 90.0f - Vector3::Angle(forward, Vector3::up());
    Quaternion xyRotation = Quaternion::FromToRotation(Vector3::forward(), forward);

    // A pitch of 33.5 gives (33.5 - 7) / 53 = 0.5, half extended.
    float extensionRatio = engine::Mathf::Clamp01((xAngle - MIN_EXTENSION_ANGLE) / (MAX_EXTENSION_ANGLE - MIN_EXTENSION_ANGLE));
    _elbowPosition = _elbowPosition + Vector3::Scale(_armExtensionOffset, _handedMultiplier) * extensionRatio;

    float totalAngle = Quaternion::Angle(xyRotation, Quaternion::identity());
    // Stays near 1 until the turn is large: about 0.98 at 90 degrees, 0 at 180.
    float lerpFactor = 1.0f - std::pow(totalAngle / 180.0f, 6.0f);
    float t = (extensionRatio * ELBOW_BEND_RATIO * EXTENSION_WEIGHT + 0.39999998f) * lerpFactor;
    Quaternion lerpRotation = Quaternion::Lerp(Quaternion::identity(), xyRotation, t);

    // Splits the bend: the wrist takes the share t and the elbow the remainder, so together they
    // give the whole of xyRotation.
    _elbowRotation = _torsoRotation * Quaternion::Inverse(lerpRotation) * xyRotation;
    _wristRotation = _elbowRotation * lerpRotation;

    // Order matters: until its line runs, each position is still an offset from its parent joint,
    // and each line needs the parent already placed.
    _elbowPosition = _neckPosition + _torsoRotation * _elbowPosition;
    _wristPosition = _elbowPosition + _elbowRotation * _wristPosition;
    _controllerPosition = _wristPosition + _wristRotation * _controllerPosition;
}

}  // namespace corvalin
