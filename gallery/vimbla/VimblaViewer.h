// The 360-photo viewer's sphere, the second component that marks its scene environment. Stands in
// until the 360-photo viewer is built. Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class VimblaViewer : public PlaceholderEnvironment<EnvironmentType::VimblaViewer> {};

}  // namespace corvalin
