// The platform scene of the desktop host: the camera rig with the two eye cameras and the loading
// label. Loaded first and never unloaded. Main thread only.
#pragma once

#include <string>

namespace corvalin::host {

inline constexpr const char* PLATFORM_SCENE = "Platform";
inline constexpr const char* LOADING_TEXT = "LoadingText";
inline constexpr const char* HEAD = "Head";

void RegisterPlatformScene();

}  // namespace corvalin::host
