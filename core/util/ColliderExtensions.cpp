/*
 * Copies a rectangle's size and centre to a box collider.
 */
#include "core/util/ColliderExtensions.h"

namespace corvalin {

void ColliderExtensions::SetSameSize(engine::BoxCollider& boxCollider, const engine::RectTransform& rectTransform) {
    const engine::Rect rect = rectTransform.rect();
    const engine::Vector2 pivot = rectTransform.pivot();
    // Local coordinates start at the pivot: width 200 with pivot.x 0 puts the centre at x = 100.
    boxCollider.SetCenter({rect.width * (0.5f - pivot.x), rect.height * (0.5f - pivot.y), 0.0f});
    boxCollider.SetSize({rect.width, rect.height, 1.0f});
}

}  // namespace corvalin
