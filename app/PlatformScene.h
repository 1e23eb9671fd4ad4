// The platform scene of the desktop host: the camera rig with the two eye cameras, the loading label
// with its progress view, and the system's start-up component, which starts the app when the scene
// opens. Loaded first and never unloaded. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace corvalin::host {

inline constexpr const char* PLATFORM_SCENE = "Platform";
inline constexpr const char* LOADING_TEXT = "LoadingText";
inline constexpr const char* HEAD = "Head";
inline constexpr const char* CAMERA_RIG = "CameraRig";

// `onLoadingText` sees every text the start-up progress view shows, as it is set.
void RegisterPlatformScene(std::function<void(const std::string&)> onLoadingText);

}  // namespace corvalin::host
