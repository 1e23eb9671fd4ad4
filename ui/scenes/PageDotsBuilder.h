// Scene builder of a paged list's page dots: a row of dots centred under the list, and Prev / Next
// arrows at both ends (square, with a box collider for the pointer) that turn the pages.
// Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

// The object "Pages" under `parent`, `dots` dots 0.1 apart, the arrows `rowWidth` apart, at height
// `y` below the parent's centre.
VRPages* BuildPageDots(engine::Transform* parent, int dots, float rowWidth, float y);

}  // namespace corvalin
