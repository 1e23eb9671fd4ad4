// Set once by start routing for builds that open straight into one window; it changes where Back
// offers to leave the app instead of going back. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class RoutingOverrideValue { None = 0, Browser = 1, Video360 = 2, VideoPlaylist = 3 };

}  // namespace corvalin
