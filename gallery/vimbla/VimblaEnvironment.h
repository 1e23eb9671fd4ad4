// Marks the 360-photo viewer's scene environment. Stands in until the 360-photo viewer is built.
// Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class VimblaEnvironment : public PlaceholderEnvironment<EnvironmentType::VimblaViewer> {};

}  // namespace corvalin
