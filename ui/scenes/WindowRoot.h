// Scene builder of the main scene's window root: one object per window of the app, named as the
// navigator knows them and carrying the window's class, and one object per scene environment. The
// windows start inactive (the navigator activates the one it shows); of the environments only the
// skybox starts active. The root stands at the user's viewing distance in front of its parent
// (ViewerDistanceView). Main thread only, inside a scene builder or at run time.
#pragma once

#include "engine/kernel/GameObject.h"

namespace corvalin {

inline constexpr const char* WINDOW_ROOT = "Windows";

// Makes the root object WINDOW_ROOT under `parent` (or at the scene's root) with its windows and
// environments, and returns it.
engine::GameObject* BuildWindowRoot(engine::Transform* parent = nullptr);

}  // namespace corvalin
