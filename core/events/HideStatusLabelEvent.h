// Bus message of the video player: hide and empty the status label. No fields.
// Any thread: a plain value, copied for each handler.
#pragma once

namespace corvalin {

struct HideStatusLabelEvent {};

}  // namespace corvalin
