// Bus message: the video player window closed. No fields.
// Any thread: a plain value, copied for each handler.
#pragma once

namespace corvalin {

struct VideoPlayerClosed {};

}  // namespace corvalin
