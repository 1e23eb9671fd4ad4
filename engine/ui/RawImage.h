// A texture shown as it is, tinted by the graphic's colour, through a window of texture coordinates
// (uvRect, the whole texture by default). Kept as data. Main thread only.
#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class RawImage : public MaskableGraphic {
public:
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const Rect& uvRect() const { return _uvRect; }
    void SetUvRect(const Rect& rect) { _uvRect = rect; }

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
