// A rectangle of a texture with a pivot, as UI images show it. Main thread only.
#pragma once

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Asset.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Asset {
public:
    // rect in texture pixels (inside the texture), pivot relative to the rect (0..1 each). A null
    // texture or a rect outside it logs an engine error and gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    const Rect& textureRect() const { return _rect; }
    // The pivot in pixels from the rect's lower left corner.
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // The sprite's extent in world units around its pivot.
    Bounds bounds() const;

protected:
    void ReleaseData() override { _texture.reset(); }

private:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
        : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit) {}

    std::shared_ptr<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
};

}  // namespace engine
