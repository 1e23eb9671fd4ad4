/*
 * Derives world placement from local values by walking up the parent chain, and turns world values
 * back into local ones when they are set. No world value is cached: each read recurses to the
 * root, so its cost grows with depth and it is current after a parent moves. The hierarchy itself
 * is held by the game objects, and the methods here forward to them. World setters end in the
 * local setters, which store the value and call OnPlacementChanged.
 */
#include "engine/kernel/Transform.h"

#include <cmath>

#include "engine/kernel/GameObject.h"

namespace engine {
namespace {
// A parent scale of zero on an axis gives a local scale of 0 there instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

// Null both for a root object and for a transform that has no game object; the world getters then
// return the local values.
Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!gameObject()) return;
    // The world values are read before the re-parenting, because afterwards they would be computed
    // through the new parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    gameObject()->SetParentObject(parent ? parent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // The parent is read again after the move, as the scale must be divided by the one now in
        // force: world scale 2 under a parent of scale 4 becomes local 0.5.
        Transform* newParent = this->parent();
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        SetLocalScale(Vector3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                              SafeDivide(worldScale.z, parentScale.z)));
    }
}

std::size_t Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* child = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return child ? child->transform() : nullptr;
}

std::size_t Transform::GetSiblingIndex() const { return gameObject() ? gameObject()->GetSiblingIndex() : 0; }

void Transform::SetSiblingIndex(std::size_t index) {
    if (gameObject()) gameObject()->SetSiblingIndex(index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself. A null ancestor gives false, since the loop ends before
// comparing null.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

// Takes one name per round and looks for it among the direct children of the current transform:
// "a/b" finds child "a", then "b" below it. The first child with a matching name is taken and
// there is no backtracking, so a later sibling of the same name is not tried if the rest of the
// path fails.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (std::size_t i = 0; i < current->childCount(); ++i) {
            Transform* child = current->GetChild(i);
            if (child->gameObject()->name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    Transform* p = parent();
    // The parent's matrix goes on the left, so a point is placed by the local values first and
    // then by each ancestor outwards.
    return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// The object's own rotation and scale play no part. Local (1, 0, 0) under an unrotated root at (5,
// 0, 0) with scale 2 gives (7, 0, 0).
Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->localToWorldMatrix().MultiplyPoint3x4(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& value) {
    Transform* p = parent();
    SetLocalPosition(p ? p->worldToLocalMatrix().MultiplyPoint3x4(value) : value);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& value) {
    Transform* p = parent();
    // Solves parent * local = value for the local rotation; the inverse has to stand on the left
    // because quaternion products do not commute.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * value : value);
}

// Either order gives the same placement, as each setter depends only on the parent;
// OnPlacementChanged runs once for each.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        // The translation is turned by the rotation but not scaled, so (0, 0, 2) moves two world
        // units along the object's forward axis, whatever its scale.
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world axes.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion delta = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot and adds it back: from (3, 0, 0), half a turn about the y
    // axis through (1, 0, 0) ends at (-1, 0, 0).
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // At the very same position there is no direction to look in, so the rotation is kept.
    if (direction.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// A null target leaves the rotation unchanged.
void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

}  // namespace engine
