// The desktop host's view of the projection spheres. It prints "projection: 270 mono" or
// "projection: flat side-by-side 1920x1080 per eye" (the size once known) whenever the presenter's
// projection or per-eye size changes, and "picture on both eyes: #N WxH" once for each new texture
// name that both eyes show (N the name, W x H its pixels).
//
// Until the video back ends exist, the script's "projection KIND LAYOUT [WIDTH HEIGHT]" stands in
// for the player: it applies the projection and picture size, and the first one starts the Java
// camera example in a texture slot whose picture goes on both eyes, drawing one frame per frame of
// the host. Polled after every frame; main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "media/player/EyeState.h"

namespace corvalin::host {

class DesktopHost;

// The projection a script's words name: KIND "flat", "360", "270" or "180"; LAYOUT "mono",
// "top-bottom" or "side-by-side". Nothing for other words.
std::optional<EyeState> ParseProjection(const std::string& kind, const std::string& layout);
// "270 mono", "flat side-by-side".
std::string ProjectionText(const EyeState& state);

void InstallProjectionDemo(DesktopHost& host);
// The script's projection command (arguments checked by the script parser).
void RunProjectionCommand(DesktopHost& host, const EyeState& state, float width, float height);

}  // namespace corvalin::host
