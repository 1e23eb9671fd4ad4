// The projection spheres of both eyes, the video environment of the player window. Stands in until
// the projection is built. Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class VideoSpheresComponent : public PlaceholderEnvironment<EnvironmentType::VideoEnvironment> {};

}  // namespace corvalin
