// Placement of a game object: local position, rotation and scale relative to its parent, the world
// placement derived from them, and the object's place in the hierarchy. Every game object has exactly
// one (RectTransform derives from it). Left-handed, y up, as the engine's math. Main thread only.
#pragma once

#include <string>

#include "engine/kernel/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;
    ~Transform() override = default;

    // Hierarchy.
    Transform* parent() const;
    // Re-parents as the last child. worldPositionStays keeps the world placement (local values are
    // recomputed); otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    // A descendant by name or by a path of names separated by '/', inactive ones included; or null.
    Transform* Find(const std::string& path) const;

    // Local placement.
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& value) { _localPosition = value; OnPlacementChanged(); }
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& value) { _localRotation = value; OnPlacementChanged(); }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& value) { _localScale = value; OnPlacementChanged(); }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& value) { SetLocalRotation(Quaternion::Euler(value)); }

    // World placement.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& value) { SetRotation(Quaternion::Euler(value)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The world scale, ignoring skew from rotated parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void SetForward(const Vector3& value) { SetRotation(Quaternion::LookRotation(value)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions: rotation only.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // Vectors: rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

protected:
    // Called after any local value changed (RectTransform keeps its layout in step).
    virtual void OnPlacementChanged() {}

private:
    Vector3 _localPosition = Vector3::zero();
    Quaternion _localRotation = Quaternion::identity();
    Vector3 _localScale = Vector3::one();
};

}  // namespace engine
