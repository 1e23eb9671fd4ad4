/*
 * Checks a texture rectangle and turns it into a sprite, then derives its world-unit box from the
 * pixel sizes and pixelsPerUnit.
 */
#include "engine/render/Sprite.h"

#include "engine/kernel/Debug.h"
#include "engine/kernel/MainThread.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!texture || !texture->IsAlive()) {
        Debug::LogError("Could not create a sprite: the texture is null or destroyed");
        return nullptr;
    }
    bool inside = rect.xMin() >= 0 && rect.yMin() >= 0 && rect.xMax() <= static_cast<float>(texture->width()) &&
                  rect.yMax() <= static_cast<float>(texture->height()) && rect.width > 0 && rect.height > 0;
    if (!inside || pixelsPerUnit <= 0.0f) {
        Debug::LogError("Could not create sprite " + rect.ToString() + " from a " + std::to_string(texture->width()) +
                        "x" + std::to_string(texture->height()) + " texture");
        return nullptr;
    }
    // The pivot is kept in pixels: (0.5, 0) on a 64 x 32 rect becomes (32, 0).
    Vector2 pivotPixels{pivot.x * rect.width, pivot.y * rect.height};
    return Register(new Sprite(std::move(texture), rect, pivotPixels, pixelsPerUnit));
}

Bounds Sprite::bounds() const {
    Vector3 size{_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit, 0.0f};
    // The centre is measured from the pivot, which is the origin: with pivot (32, 0) and 100
    // pixels per unit, a 64 x 32 rect gives size (0.64, 0.32) and centre (0, 0.16).
    Vector3 center{(_rect.width / 2.0f - _pivot.x) / _pixelsPerUnit, (_rect.height / 2.0f - _pivot.y) / _pixelsPerUnit,
                   0.0f};
    return Bounds(center, size);
}

}  // namespace engine
