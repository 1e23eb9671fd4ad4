// Builds a window's tutorial overlay in code: an inactive square over the window with a modal view,
// Next and Close buttons and one inactive page per tutorial type, carrying the SimpleTutorialView
// that shows the sets. Main thread only, inside a scene builder.
#pragma once

#include <vector>

#include "engine/kernel/Transform.h"
#include "ui/menus/SimpleTutorialView.h"
#include "ui/menus/TutorialType.h"

namespace corvalin {

class TutorialOverlayBuilder {
public:
    // "Tutorial" under `window`, `size` units a side, with a page for each of `types`.
    static SimpleTutorialView* Build(engine::Transform* window, float size, const std::vector<TutorialType>& types);
};

}  // namespace corvalin
