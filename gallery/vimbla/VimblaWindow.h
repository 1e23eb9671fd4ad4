// The list of 360-photo posts, scene object "VimblaWindow". Stands in until the 360-photo screens
// are built; opening it does nothing, as for the real list (its pages load themselves). Main thread
// only.
#pragma once

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class VimblaWindow : public PlaceholderWindow<EnvironmentType::VimblaViewer> {
public:
    void Open() { Opened(); }
};

}  // namespace corvalin
