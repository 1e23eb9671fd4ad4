// Builds the page dots of a paged list panel: a row of dots and two arrows whose clicks turn the
// dots' pages, under the panel, for the panels that the scene builders make in code. Main thread
// only.
#pragma once

#include "engine/kernel/Transform.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

class PageDotsBuilder {
public:
    // "Pages" under `parent` at height `y`: `dots` dots 0.1 apart around the middle, and the arrows
    // "PrevPage" and "NextPage" at -rowWidth / 2 and rowWidth / 2, each with a collider for the pointer.
    static VRPages* Build(engine::Transform* parent, int dots, float rowWidth, float y);
};

}  // namespace corvalin
