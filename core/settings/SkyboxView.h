// The scene component that shows the skybox, the environment of every skybox window. Stands in until
// the skybox settings are built. Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class SkyboxView : public PlaceholderEnvironment<EnvironmentType::Skybox> {};

}  // namespace corvalin
