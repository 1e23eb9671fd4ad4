// The photo viewer's scene environment. Stands in until the photo viewer is built. Main thread only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class AdvancedPhotoViewer : public PlaceholderEnvironment<EnvironmentType::PhotoViewer> {};

}  // namespace corvalin
