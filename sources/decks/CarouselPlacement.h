// Where the deck carousels put a view for its offset p from the scroll position: on the horizontal
// circle around the camera that passes through the carousel's own position, turned by -p x 60
// degrees, at the carousel's height, facing away from the camera. Without a registered camera the
// circle is around the world's origin. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"

namespace corvalin {

struct CarouselPlacement {
    static constexpr float DEGREES_PER_ITEM = 60.0f;
    static void PlaceOnRing(engine::Transform* view, const engine::Transform* around, float p);
};

}  // namespace corvalin
