// Scene builder of a window's tutorial overlay: a square overlay over the window (inactive) with
// Next and Close buttons and one inactive page per tutorial type the window's set shows, driven by
// a SimpleTutorialView. Main thread only.
#pragma once

#include <vector>

#include "engine/kernel/GameObject.h"
#include "ui/menus/SimpleTutorialView.h"
#include "ui/menus/TutorialType.h"

namespace corvalin {

inline constexpr const char* TUTORIAL_OVERLAY = "Tutorial";

// The overlay under `window`, `size` units a side, with a page of each of `types`.
SimpleTutorialView* BuildTutorialOverlay(engine::GameObject* window, float size, const std::vector<TutorialType>& types);

}  // namespace corvalin
